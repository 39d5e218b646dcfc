/*
 * Runs the start of a match in steps counted by the static `count`. Start locks the controls and
 * either waits at the mission panel or calls StartGame, which calls Counter. Counter comes back
 * through NextStepAfterWait until `count` passes kLastStep, then calls BeginMatch. BeginMatch can
 * run twice: the first pass may stop at the tutorial, and CloseTutorial calls it again to finish.
 */
#include "match/ReadyToGO.h"

#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ChaseCamera.h"
#include "state/MConstants.h"

namespace {
constexpr int kLastStep = 3;

bool InLevelMode() { return MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL; }

Level* CurrentLevel() { return LevelsManager::instance ? LevelsManager::instance->CurrentLevel() : nullptr; }

void SetChaseCamera(bool on) {
  if (ChaseCamera* camera = ChaseCamera::instance.get()) camera->SetEnabled(on);
}
}  // namespace

const OperationTable& ReadyToGO::operations() const {
  static const OperationTable table = OperationTable::Of<ReadyToGO>({
      {"StartGame", &ReadyToGO::StartGame},
      {"readyToGo", &ReadyToGO::readyToGo},
      {"Counter", &ReadyToGO::Counter},
      {"CloseTutorial", &ReadyToGO::CloseTutorial},
  });
  return table;
}

void ReadyToGO::Start() {
  count = 5;
  if (CarControls* controls = drivingControls.get()) {
    controls->disableControlles();
    controls->SetEnabled(false);
  }
  if (ShowsMissionPanel()) {
    if (GameObject* panel = MissionInfo.get()) panel->SetActive(true);
  } else {
    StartGame();
  }
}

bool ReadyToGO::ShowsMissionPanel() { return MConstants::CurrentLevelNumber == 1 || !InLevelMode(); }

void ReadyToGO::StartGame() {
  if (GameObject* panel = MissionInfo.get()) panel->SetActive(false);
  Time::SetTimeScale(1.0f);
  // Outside level mode the steps run at counts 0 to 3, for 4 x 1.8 = 7.2 s. In level mode `count`
  // keeps the 5 from Start, so Counter begins the match at once.
  if (!InLevelMode()) count = 0;
  Counter();
}

void ReadyToGO::Counter() {
  if (count > kLastStep) {
    BeginMatch();
    return;
  }
  HidePictures();
  // With too few pictures a step shows none but still takes its full wait.
  if (count >= 0 && count < static_cast<int>(TextArray.size()))
    if (GameObject* picture = TextArray[count].get()) picture->SetActive(true);
  count += 1;
  if (!InLevelMode()) {
    SetChaseCamera(false);
    // `count` has already moved on, so the level gets 1 to 4 where the pictures used 0 to 3.
    if (Level* level = CurrentLevel()) level->ActiveCamera(count);
  }
  StartSequence(NextStepAfterWait());
}

Sequence ReadyToGO::NextStepAfterWait() {
  co_await WaitForSecondsRealtime{kStepSeconds};
  Counter();
}

void ReadyToGO::BeginMatch() {
  HidePictures();
  // Level 1 teaches the controls before anything moves.
  if (MConstants::CurrentLevelNumber == 1 && !tutorialShown_ && Tutorial) {
    // Set before the return, so that the pass made by CloseTutorial gets beyond this block.
    tutorialShown_ = true;
    Tutorial->SetActive(true);
    if (tutorialCloseDelay >= 0.0f) Invoke("CloseTutorial", tutorialCloseDelay);
    return;
  }
  if (CarControls* controls = drivingControls.get()) {
    controls->SetEnabled(true);
    controls->enableControlles();
  }
  if (!InLevelMode()) {
    if (Level* level = CurrentLevel()) level->DeActiveCameras();
    GameObject* ball = LevelsManager::instance ? LevelsManager::instance->RocketBall.get() : nullptr;
    if (Rigidbody* body = ball ? ball->GetComponent<Rigidbody>() : nullptr) body->SetIsKinematic(false);
  }
  SetChaseCamera(true);
  if (GameObject* black = blackImage.get()) black->SetActive(false);
  // Timer counts only while this is set, so the clock starts after the car and the ball are
  // released.
  MConstants::isGameStart = true;
}

void ReadyToGO::CloseTutorial() {
  // A delayed call that arrives after the player has closed the panel ends here and does not begin
  // the match again.
  if (!isTutorialShown()) return;
  Tutorial->SetActive(false);
  BeginMatch();
}

void ReadyToGO::Update() {
  if (!isTutorialShown()) return;
  if (!Input::GetActionDown(InputAction::Submit) && !Input::GetActionDown(InputAction::Back)) return;
  // Escape closes the panel and does not pause the match too.
  for (InputAction key : {InputAction::Submit, InputAction::Back, InputAction::Pause}) Input::UseActionDown(key);
  CloseTutorial();
}

void ReadyToGO::HidePictures() {
  for (const Handle<GameObject>& picture : TextArray)
    if (picture) picture->SetActive(false);
}
