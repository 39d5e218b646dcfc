// The promotion button: shows one promoted game the player has not tapped
// yet, chosen at random, and on a tap marks it, saves the list, opens the
// game's page, chooses again and reports the tap. The component sits on the
// button's root; `promoImage` is the picture the player taps (a Button on the
// same object runs "PromoteGame"), hidden with its object when there is
// nothing left to promote.
#pragma once

#include <optional>
#include <vector>

#include "menus/PromoDataSerializeableScript.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class PromoClickController final : public Component {
 public:
  /// Picture of promoted game `Id` at index `Id` - 1.
  std::vector<const Sprite*> promoSpriteList;
  /// The button's picture; its object is hidden when there is nothing to promote.
  Handle<Image> promoImage;

  void OnEnable() override;

  /// Picks a random entry up to 4 × (entries) times until one is not clicked
  /// yet, and shows it; hides the picture when every pick hit a clicked entry.
  void refreshPromoData();
  /// The tap: marks every entry with the shown game's Id, saves the list,
  /// opens the game's link, chooses again and sends "PromoClicked".
  void PromoteGame();

  const OperationTable& operations() const override;

 private:
  void ShowPicture(bool shown);

  std::optional<PromoDataSerializeableScript> promo;
};
