/*
 * Publishes itself in Awake so callers can reach it through `instance`, and passes events on
 * unchanged to Analytics::CustomEvent.
 */
#include "menus/QuarnAnalyticsScript.h"

#include "platform/core/GameObject.h"

void QuarnAnalyticsScript::Awake() { instance = this; }

void QuarnAnalyticsScript::Start() { DontDestroyOnLoad(gameObject()); }

void QuarnAnalyticsScript::AddQuarnEvent(const std::string& EventName, const Analytics::Parameters& dictionary) {
  Analytics::CustomEvent(EventName, dictionary);
}
