// The promotion button: shows one promoted game the player has not tapped
// yet, chosen at random, and on a tap marks it, saves the list, opens the
// game's page, chooses again and reports the tap.
//
// The image widget is not wired yet: `promoImage` is the picture's object
// (shown or hidden) and `promoImageSprite` the picture it should show, named
// after an entry of `promoSpriteList`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menus/PromoDataSerializeableScript.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class PromoClickController final : public Component {
 public:
  /// Picture of promoted game `Id` at index `Id` - 1.
  std::vector<std::string> promoSpriteList;
  /// The button's picture; hidden when there is nothing to promote.
  Handle<GameObject> promoImage;
  /// The picture `promoImage` shows.
  std::string promoImageSprite;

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
