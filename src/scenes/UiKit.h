// The look of the game's menus and screens, as builders over the UI widgets:
// one palette (deep navy panels, white ink, gold and green accents), rounded
// panels, bold labels, and buttons whose colour brightens under the pointer
// or the keyboard selection and darkens while pressed. The menu scene and
// the match's results, revive and pause screens are built from these.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Widgets.h"

namespace ui {
inline const Color kInk = Color::white();
inline const Color kMuted{0.72f, 0.78f, 0.88f, 1};
inline const Color kPanel{0.07f, 0.09f, 0.16f, 0.92f};
inline const Color kCard{0.12f, 0.16f, 0.27f, 1};
inline const Color kShade{0.0f, 0.0f, 0.03f, 0.72f};
inline const Color kGold{1.0f, 0.8f, 0.18f, 1};
inline const Color kCash{0.42f, 0.9f, 0.45f, 1};
inline const Color kGo{0.18f, 0.72f, 0.3f, 1};
inline const Color kBlue{0.2f, 0.5f, 0.95f, 1};
inline const Color kRed{0.88f, 0.25f, 0.22f, 1};
inline const Color kGrey{0.35f, 0.39f, 0.48f, 1};

RectDef At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot);
RectDef At(Vector2 anchor, Vector2 position, Vector2 size);
RectDef Centred(Vector2 position, Vector2 size);

Image& Panel(Transform& parent, const std::string& name, const RectDef& rect, Color color = kPanel);
Image& Icon(Transform& parent, const char* sprite, const RectDef& rect, Color color);
Text& Label(Transform& parent, const std::string& name, const RectDef& rect, std::string text, float size,
            Color color = kInk, TextAnchor alignment = TextAnchor::MiddleCenter);
/// A rounded button in `color` with a bold label; its object is named after the label.
/// A green (kGo) button is its screen's main action: the keyboard and the pad start on it.
Button& TextButton(Transform& parent, const std::string& label, const RectDef& rect, Color color = kBlue,
                   float fontSize = 30);
/// A rounded button in `color` without a label, for faces built up from parts.
Button& PlainButton(Transform& parent, const std::string& name, const RectDef& rect, Color color);
/// A round button with an icon.
Button& IconButton(Transform& parent, const std::string& name, const char* sprite, const RectDef& rect,
                   Color color = kBlue);
/// A full-screen object that dims and shields what lies behind it; inactive.
GameObject& Shield(Transform& parent, const std::string& name);
/// A popup: a shield with a centred card titled `title`; returns the card.
Transform& Popup(Transform& parent, const std::string& name, const std::string& title, Vector2 size,
                 GameObject** root = nullptr);
/// A coin figure: the coin icon in `color` and its label.
Text& CoinFigure(Transform& parent, const std::string& name, const RectDef& rect, Color color, float fontSize = 30);
}  // namespace ui
