/*
 * Supplies the GLSL text for three vertex and fragment pairs: lit meshes, a depth-only shadow
 * pass, and coloured triangles. The texts carry no version line, since ShaderProgram puts a header
 * and the defines in front, and the lit fragment text becomes a different program under each MODE_
 * define. The lit vertex stage hands on a light-space position, which the fragment stage looks up
 * in depth maps of the kind the shadow pair draws. Those maps therefore have to be drawn before
 * the meshes that sample them, with the same light matrix. Unlit mode and the sprite pair just
 * multiply texture by colour, without lighting or gamma conversion.
 */
#pragma once

// GLSL 3.30 sources of the renderer's programs. Lighting is done in linear light: colours
// and textures are taken as sRGB, decoded, lit and encoded again before they are written.
// A gamma of 2 (square, square root) stands in for the sRGB curve: on a software
// rasteriser pow() per pixel costs more than the difference is worth.
namespace engine::shader_sources {

// Places each vertex once in world space and derives the camera and light positions from that
// result, so all three agree. Normals need their own matrix because an unevenly scaled uModel
// would tilt them off their surface; the cut to mat3 drops any translation. They are not
// normalised here, as interpolation would shorten them again, so the fragment stage does it. That
// stage also divides vLightSpace by w and maps -1..1 to 0..1: a light-space x of 0.5 is looked up
// at 0.75, while a point beyond the map's sides or far end counts as fully lit.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightSpace;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// MODE_OPAQUE, MODE_TRANSPARENT, MODE_MARKINGS or MODE_UNLIT is defined before this.
// Every mode writes premultiplied colour (blending is ONE, ONE_MINUS_SRC_ALPHA) except the
// clear body, which is drawn twice: a multiply pass (uPass 0, blending ZERO, SRC_COLOR)
// writes what it lets through per channel, an additive pass (uPass 1, ONE, ONE) the light
// it adds; no second blend source, which OpenGL ES and WebGL lack.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
layout(location = 0) out vec4 fragColor;
uniform int uPass;
uniform float uVignette;
uniform vec3 uObjectExtents;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uSmoothness;
uniform float uFaceAlpha;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uClearShadowMap;
uniform int uClearShadowsOn;
uniform float uShadowStrength;
uniform int uShadowsOn;
uniform vec2 uShadowTexel;
uniform vec3 uObjectCenter;
uniform float uObjectRadius;

vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToDisplay(vec3 c) {
  c = max(c, vec3(0.0));
  return sqrt(c / (1.0 + 0.15 * c));  // soft shoulder so highlights do not clip hard
}

// Eight filtered lookups (each compares a 2x2 block) on two rings soften the edge over
// about 7x7 texels: a shadow with a soft penumbra, as under a broad studio light.
float LitFraction(sampler2DShadow map, vec3 p, float bias) {
  vec2 o = uShadowTexel * 1.2;
  vec2 d = uShadowTexel * 2.6;
  float lit = texture(map, vec3(p.xy + vec2(-o.x, -o.y), p.z - bias)) +
              texture(map, vec3(p.xy + vec2(o.x, -o.y), p.z - bias)) +
              texture(map, vec3(p.xy + vec2(-o.x, o.y), p.z - bias)) +
              texture(map, vec3(p.xy + vec2(o.x, o.y), p.z - bias)) +
              texture(map, vec3(p.xy + vec2(-d.x, 0.0), p.z - bias)) +
              texture(map, vec3(p.xy + vec2(d.x, 0.0), p.z - bias)) +
              texture(map, vec3(p.xy + vec2(0.0, -d.y), p.z - bias)) +
              texture(map, vec3(p.xy + vec2(0.0, d.y), p.z - bias));
  return lit * 0.125;
}

// Clear bodies let much of the light through, so their shadow is a pale one.
float ShadowFactor(vec3 n, vec3 l) {
  if (uShadowsOn == 0) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0030 * (1.0 - dot(n, l)), 0.0008);
  float lit = LitFraction(uShadowMap, p, bias);
  // One filtered lookup is enough for a pale shadow.
  if (uClearShadowsOn != 0) lit *= mix(0.45, 1.0, texture(uClearShadowMap, vec3(p.xy, p.z - bias)));
  return mix(1.0, lit, uShadowStrength);
}

vec3 Ambient(vec3 n) { return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5); }

// Blinn-Phong lobe of the key light. Die faces are flat, so a wide lobe would light a
// whole face at once and wash its markings out; a tight lobe (smoothness 0..1 maps to
// exponents 16..4096) leaves a glint that slides over the face as the die turns.
float Specular(vec3 n, vec3 l, vec3 v) {
  float exponent = exp2(4.0 + uSmoothness * 8.0);
  vec3 h = normalize(l + v);
  return pow(max(dot(n, h), 0.0), exponent) * step(0.0, dot(n, l));
}

// The normal of a slightly domed face: tilted outwards by how far the point lies from the
// object's centre within the face's plane, so a highlight shows as a spot on a flat face.
vec3 DomedNormal(vec3 n) {
  vec3 offset = vWorld - uObjectCenter;
  vec3 across = offset - dot(offset, n) * n;
  return normalize(n + across * (0.9 / max(uObjectRadius, 1e-4)));
}

// Sharp coverage: the filtered ink's edge narrowed to about a pixel, so small numerals
// stay crisp instead of fading into the body.
float SharpCoverage(float a) {
  float width = max(fwidth(a), 1e-3);
  return clamp((a - 0.5) / (width * 1.5) + 0.5, 0.0, 1.0) * step(0.02, a);
}

void main() {
  vec4 tex = texture(uTexture, vUv, -0.5);
#ifdef MODE_UNLIT
  vec4 c = uColor * tex;
  fragColor = vec4(c.rgb * c.a, c.a);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPosition - vWorld);
  vec3 l = -normalize(uLightDirection);
  float shadow = ShadowFactor(n, l);
  float nl = max(dot(n, l), 0.0);
  vec3 direct = uLightColor * nl * shadow;
  vec3 ambient = Ambient(n);
  float grazing = 1.0 - max(dot(n, v), 0.0);
  float grazing2 = grazing * grazing;
  float fresnel = grazing2 * grazing2 * grazing;
#ifdef MODE_OPAQUE
  vec3 highlight = uLightColor * Specular(n, l, v) * shadow;
  vec3 albedo = ToLinear(mix(uColor.rgb, tex.rgb, tex.a));
  // A cloth darkens a little towards the edges of what it covers.
  if (uVignette > 0.0) {
    vec2 across = (vWorld.xz - uObjectCenter.xz) / max(uObjectExtents.xz, vec2(1e-3));
    albedo *= 1.0 - uVignette * smoothstep(0.35, 1.15, length(across));
  }
  float f0 = mix(0.03, 0.06, uSmoothness);
  float reflectance = f0 + (1.0 - f0) * fresnel * uSmoothness;
  // Matte surfaces (felt, cloth) have no highlight at all; glossy ones a growing one.
  float gloss = max(uSmoothness - 0.2, 0.0) * 0.8;
  // A glossy body catches a thin line of sky along its outline, so a die keeps its edge
  // on a cloth of its own colour.
  vec3 edge = mix(uAmbientSky, vec3(1.0), 0.3) * fresnel * gloss * 1.6;
  vec3 lit = albedo * (ambient + direct) * (1.0 - reflectance) + highlight * gloss
      + Ambient(reflect(-v, n)) * reflectance * 0.6 + edge;
  fragColor = vec4(ToDisplay(lit), 1.0);
#endif
#ifdef MODE_TRANSPARENT
  // Clear tinted resin: each wall lets part of what is behind it through, filtered by its
  // tint (color.a = how strongly; more at grazing angles where the wall is thicker to the
  // eye), and scatters light in its own colour, so a yellow die stays yellow on a green
  // cloth; it mirrors the sky at its rim and shows a sharp highlight spot. The far wall
  // (drawn first, uFaceAlpha < 1) is seen from inside: it reflects more.
  bool farWall = uFaceAlpha < 1.0;
  vec3 tint = ToLinear(mix(uColor.rgb, tex.rgb, tex.a));
  float facing = max(dot(n, v), 0.0);
  float absorb = clamp(uColor.a * (0.7 + 0.7 / max(facing, 0.4)), 0.0, 1.0);
  float reflectance = 0.04 + 0.96 * fresnel;
  // Share of the light from behind that the resin scatters instead of letting through.
  const float kScatter = 0.42;
  vec3 transmit = mix(vec3(1.0), tint, absorb) * (1.0 - reflectance) * (1.0 - kScatter * absorb);
  if (uPass == 0) {
    // The destination is display-encoded (square root), so its transmittance is too.
    fragColor = vec4(sqrt(transmit), 1.0);
    return;
  }
  vec3 glow = tint * (ambient * 0.8 + direct * 0.7 + 0.05) * absorb * kScatter * 1.6;
  vec3 domed = DomedNormal(n);
  vec3 h = normalize(l + v);
  float spot = pow(max(dot(domed, h), 0.0), exp2(6.0 + uSmoothness * 4.0)) * step(0.0, dot(n, l));
  vec3 sheen = uLightColor * (spot * (farWall ? 0.35 : 1.4) + Specular(n, l, v) * 0.5) * shadow;
  vec3 rim = mix(Ambient(reflect(-v, n)), vec3(1.0), 0.35) * reflectance * (farWall ? 0.5 : 1.2);
  if (farWall) glow *= 0.6;  // the back wall's glow reaches the eye through the front one
  // Light added over what shows through: blending adds display values, so the addition is
  // taken over a typical background (the cloth) instead of over black, where the square
  // root would turn a faint glow into a milky veil.
  const float kBackground = 0.05;
  vec3 added = ToDisplay(glow + rim + sheen + kBackground) - sqrt(kBackground / (1.0 + 0.15 * kBackground));
  fragColor = vec4(max(added, vec3(0.0)), 0.0);
#endif
#ifdef MODE_MARKINGS
  // Ink cut out sharply, with a thin dark keyline around light ink (from a blurrier lookup
  // of the same alpha), so it reads on a busy body too; dark ink needs none, and with one
  // its strokes would thicken and run together. Seen through the body (the far side,
  // uFaceAlpha < 1) the ink is only a faint trace without a keyline, so that only the
  // faces towards the eye read.
  bool farSide = uFaceAlpha < 1.0;
  float ink = SharpCoverage(tex.a);
  float halo = texture(uTexture, vUv, 1.5).a;
  bool lightInk = dot(tex.rgb * uColor.rgb, vec3(1.0 / 3.0)) > 0.5;
  float keyline = farSide || !lightInk ? 0.0 : clamp(halo * 2.0, 0.0, 1.0) * 0.55;
  // Dark traces show more on a light body than light ones do on a dark body: half as strong.
  float alpha = max(ink, keyline) * uColor.a * (farSide ? (lightInk ? 0.16 : 0.08) : 1.0);
  if (alpha < 0.004) discard;
  vec3 inkColour = ToLinear(tex.rgb * uColor.rgb);
  vec3 lit = inkColour * (ambient + direct * 0.9 + vec3(0.08));
  vec3 rgb = mix(vec3(0.02), ToDisplay(lit), ink / max(max(ink, keyline), 1e-4));
  fragColor = vec4(rgb * alpha, alpha);
#endif
#endif
}
)";

// Reads only the position, at location 0 as in the lit stage, so a mesh's vertex layout can serve
// both. The matrix arrives already multiplied and has to equal uLightViewProjection * uModel of
// the lit pass; otherwise the stored depths belong to other places and shadows shift. With GL's
// default depth range, a clip z of 0.2 is stored as 0.6, the same value the lit stage computes
// with its 0.5 scale and offset. The lit stage subtracts a small bias before comparing, so a
// surface does not shade itself: 0.0008 when it faces the light, 0.0015 when dot(n, l) is 0.5.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Coloured, textured triangles in world space: trails and 2D overlays.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace engine::shader_sources
