// The settings popup's controls page: one row for each driving and match
// control with its key, its pad button and what else that key or button
// works. Choosing a key (or pad) field waits for the next key (or pad button)
// and binds it: Escape, or the pad's Start or Back, gives up. RESET puts
// every binding back to the defaults. Each change is applied and saved at once.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class KeyBindingMenu final : public Component {
 public:
  /// Before the menus read the back key, so Escape while waiting only gives up.
  static constexpr int executionOrder = -50;

  /// The row's fields, in BindableControls() order.
  struct Row {
    Handle<Text> key;
    Handle<Text> pad;
    Handle<Text> conflicts;
  };
  std::vector<Row> rows;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Waits for a key (or pad button) for the row's control.
  void ListenKey(int row);
  void ListenPad(int row);
  void ResetToDefaults();

  /// The row waiting for a key or button, -1 when none is.
  int listeningRow() const { return listening_; }

  const OperationTable& operations() const override;

 private:
  void Listen(int row, bool pad);
  void StopListening();
  void Refresh();
  void Save();

  int listening_ = -1;
  bool listeningPad_ = false;
  int listenFrame_ = 0;  // the frame the wait began in: the press that began it is not taken
};
