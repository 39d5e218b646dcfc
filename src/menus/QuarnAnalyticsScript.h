// The analytics entry point: forwards named events with text parameters to
// the analytics client. Numbers are sent as their decimal text ("7").
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Analytics.h"

class QuarnAnalyticsScript final : public Component {
 public:
  static inline Handle<QuarnAnalyticsScript> instance;

  /// Becomes `instance`.
  void Awake() override;
  /// Keeps its object across scene loads.
  void Start() override;

  /// Sends one event; whether it could be recorded is not the caller's concern.
  void AddQuarnEvent(const std::string& EventName, const Analytics::Parameters& dictionary);
};
