// The match scene's skid marks: one object at the world origin holding the
// mark manager and the renderer of its mesh, dark and see-through by each
// section's intensity. The wheels of every car find it when they start.
#pragma once

class GameObject;

GameObject& BuildSkidmarks();
