// The game's named layers (ground, cars, ball, wheels, the AI's proximity volumes), which of them meet
// in collisions, and which stay out of the navigation mesh.
#pragma once

/// Names the layers and sets the collision matrix; once, before any scene.
void SetUpGameLayers();
