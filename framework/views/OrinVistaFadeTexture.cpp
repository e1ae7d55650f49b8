/*
 * Turns the two pictures of a fade into widget state on each call. TextureOf looks textures up by
 * picture address, and its entries stay as long as the component does, so a picture shown again
 * reuses its texture.
 */
#include "framework/views/OrinVistaFadeTexture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/resources/Image.h"
#include "engine/ui/TextureWidget.h"

std::shared_ptr<engine::Texture> OrinVistaFadeTexture::TextureOf(const std::shared_ptr<const engine::Image>& picture) {
  if (!picture) return nullptr;
  auto found = textures_.find(picture.get());
  if (found == textures_.end()) {
    found = textures_.emplace(picture.get(), Uploaded{picture, engine::Texture::FromImage(*picture)}).first;
  }
  return found->second.texture;
}

void OrinVistaFadeTexture::UpdateTexture(const OrinFadeTexture& fade) {
  if (!current || !last) return;
  // Equal depths are raised too: with both at 5, `last` moves to 6.
  if (last->depth <= current->depth) last->depth = current->depth + 1;
  std::shared_ptr<engine::Texture> currentTexture = TextureOf(fade.Current());
  if (current->mainTexture != currentTexture) {
    current->mainTexture = currentTexture;
    if (currentTexture) {
      current->gameObject().SetActive(true);
      current->MakePixelPerfect();
    }
  }
  if (std::shared_ptr<engine::Texture> lastTexture = TextureOf(fade.Last())) {
    last->gameObject().SetActive(true);
    if (last->mainTexture != lastTexture) {
      last->mainTexture = lastTexture;
      last->MakePixelPerfect();
    }
    // Set on every call, because the opacity changes while the picture stays the same.
    last->color.a = fade.FadeOutValue().GetValue();
  } else {
    last->mainTexture = nullptr;
  }
  // Runs after both textures are settled; the branches above switch a widget on again when it gets
  // a new picture.
  for (engine::TextureWidget* widget : {current.get(), last.get()}) {
    if (!widget->mainTexture && widget->gameObject().activeSelf()) widget->gameObject().SetActive(false);
  }
}
