#include "presentation/UITextTypeWriter.h"

#include "platform/core/GameObject.h"

const OperationTable& UITextTypeWriter::operations() const {
  static const OperationTable table =
      OperationTable::Of<UITextTypeWriter>({{"StartTypeWriter", &UITextTypeWriter::StartTypeWriter}});
  return table;
}

void UITextTypeWriter::OnEnable() {
  txt = gameObject().GetComponent<Text>();
  if (isAutoPlay) StartTypeWriter();
}

void UITextTypeWriter::OnDisable() {
  // The sequence stops with the object: leave the whole text, so the next
  // start types all of it again.
  if (typing_ == 0) return;
  typing_ = 0;
  if (Text* label = txt.get()) label->text = story_;
  if (AudioSource* sound = typeWriterSound.get()) sound->Stop();
}

void UITextTypeWriter::StartTypeWriter() {
  if (!txt) txt = gameObject().GetComponent<Text>();
  Text* label = txt.get();
  if (!label) return;
  // A restart keeps the text it was typing, not the part on the label so far.
  if (typing_ != 0) StopSequence(typing_);
  else story_ = label->text;
  typing_ = 0;
  label->text.clear();
  if (story_.empty()) return;
  if (AudioSource* sound = typeWriterSound.get()) sound->Play();
  typing_ = StartSequence(PlayText());
}

Sequence UITextTypeWriter::PlayText() {
  // Whole UTF-8 characters at a time, so no half letter is ever drawn.
  for (size_t i = 0; i < story_.size();) {
    size_t next = i + 1;
    while (next < story_.size() && (static_cast<unsigned char>(story_[next]) & 0xC0) == 0x80) ++next;
    if (Text* label = txt.get()) label->text.append(story_, i, next - i);
    i = next;
    co_await WaitForSeconds{kCharacterSeconds};
  }
  if (AudioSource* sound = typeWriterSound.get()) sound->Stop();
  typing_ = 0;
}
