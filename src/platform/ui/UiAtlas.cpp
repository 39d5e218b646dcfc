/*
 * Builds the texture at the first call of texture() or font(); texture_ being set marks it as
 * done, so a failed font is not tried again.
 */
#include "platform/ui/UiAtlas.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/ui/SpriteSheet.h"

UiAtlas& UiAtlas::Get() {
  static UiAtlas atlas;
  return atlas;
}

const Texture& UiAtlas::texture() {
  if (!texture_) Build();
  return *texture_;
}

const Font* UiAtlas::font() {
  if (!texture_) Build();
  return font_.loaded() ? &font_ : nullptr;
}

ScreenRect UiAtlas::WhiteUv() {
  ScreenRect uv = SpriteSheet::White().uv();
  // One texel in from each edge keeps filtering on white: 4 wide becomes 2.
  float inset = 1.0f / kSize;
  return {uv.x + inset, uv.y + inset, uv.width - 2 * inset, uv.height - 2 * inset};
}

void UiAtlas::Build() {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4, 0);
  // Sprites and font fill the same buffer, so both come before SetPixels.
  SpriteSheet::DrawInto(rgba, kSize);
  std::string error;
  if (!font_.Bake(fontPath_, rgba, kSize, kSize, 0, kFontRows, error)) Debug::LogError(error);
  texture_ = std::make_unique<Texture>(kSize, kSize);
  texture_->SetPixels(rgba);
  texture_->wrap = Texture::Wrap::Clamp;
  texture_->mipmaps = false;  // drawn at its own size, or a little above or below it
  texture_->Apply();
}
