#pragma once

// GLSL 3.30 sources of the renderer's programs. Lighting is done in linear light: colours
// and textures are taken as sRGB, decoded, lit and encoded again before they are written.
// A gamma of 2 (square, square root) stands in for the sRGB curve: on a software
// rasteriser pow() per pixel costs more than the difference is worth.
namespace engine::shader_sources {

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
// Every mode writes premultiplied colour (blending is ONE, ONE_MINUS_SRC_ALPHA).
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
out vec4 fragColor;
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
uniform float uShadowStrength;
uniform int uShadowsOn;
uniform vec2 uShadowTexel;

vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToDisplay(vec3 c) {
  c = max(c, vec3(0.0));
  return sqrt(c / (1.0 + 0.15 * c));  // soft shoulder so highlights do not clip hard
}

float ShadowFactor(vec3 n, vec3 l) {
  if (uShadowsOn == 0) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0030 * (1.0 - dot(n, l)), 0.0008);
  // Four filtered lookups (each compares a 2x2 block) soften the edge over 3x3 texels.
  vec2 o = uShadowTexel * 0.75;
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z - bias)) +
              texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z - bias));
  lit *= 0.25;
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

void main() {
  vec4 tex = texture(uTexture, vUv);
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
  vec3 highlight = uLightColor * Specular(n, l, v) * shadow;
#ifdef MODE_OPAQUE
  vec3 albedo = ToLinear(mix(uColor.rgb, tex.rgb, tex.a));
  float f0 = mix(0.03, 0.06, uSmoothness);
  float reflectance = f0 + (1.0 - f0) * fresnel * uSmoothness;
  vec3 lit = albedo * (ambient + direct) * (1.0 - reflectance) + highlight * (0.15 + 0.45 * uSmoothness)
      + Ambient(reflect(-v, n)) * reflectance * 0.6;
  fragColor = vec4(ToDisplay(lit), 1.0);
#endif
#ifdef MODE_TRANSPARENT
  // Clear plastic: a tinted see-through body, more opaque and mirror-like at grazing
  // angles, with a sharp highlight of the key light.
  vec3 tint = ToLinear(mix(uColor.rgb, tex.rgb, tex.a));
  float reflectance = 0.04 + 0.96 * fresnel;
  float alpha = clamp(uColor.a + (1.0 - uColor.a) * reflectance * 0.85, 0.0, 1.0);
  vec3 body = tint * (ambient * 0.9 + direct * 0.7) * alpha;
  vec3 mirror = Ambient(reflect(-v, n)) * reflectance * 0.8 + highlight * (0.3 + 0.9 * uSmoothness);
  vec3 rgb = ToDisplay(body + mirror);
  fragColor = vec4(rgb, min(alpha + dot(mirror, vec3(0.33)), 1.0));
#endif
#ifdef MODE_MARKINGS
  float alpha = tex.a * uColor.a * uFaceAlpha;
  if (alpha < 0.004) discard;
  vec3 ink = ToLinear(tex.rgb * uColor.rgb);
  vec3 lit = ink * (ambient + direct);
  fragColor = vec4(ToDisplay(lit) * alpha, alpha);
#endif
#endif
}
)";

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
