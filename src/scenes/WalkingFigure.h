// A walking figure built from primitives: hips, torso, head, and arms and legs
// hung from pivots at the shoulders and hips, with an Animator on the root
// that loops a zombie walk (arms held out) and plays an overhead swipe on the
// trigger "Attack". At the swipe's strike, 0.5 s into it, the clip's event
// calls the operation "Attack" of the root's components: the walking enemy's
// attack hook. The clips turn pivots in the tree Hips/{LeftLeg, RightLeg,
// Body/{Head, LeftArm, RightArm}}; each pivot carries its visible block, and
// "Hips/Body/Torso" is the renderer whose material sets the figure's clothes.
#pragma once

#include <memory>

#include "platform/anim/AnimatorController.h"

class GameObject;

/// The figure's state machine, shared by every figure.
std::shared_ptr<const AnimatorController> WalkingFigureController();
/// The menu's figure: it walks on the spot and every few strides throws up
/// its arms in the swipe, whose event calls "PlayRoarSound" (MenuZombie).
std::shared_ptr<const AnimatorController> MenuFigureController();

/// Builds the figure under `root` (feet at the root's origin, facing its
/// forward axis) and adds its Animator, running `controller`, to `root`.
void BuildWalkingFigure(GameObject& root,
                        std::shared_ptr<const AnimatorController> controller = WalkingFigureController());
