// The strip a game shows, over every scene, when another game holds its data
// folder: it plays on, and the player sees that nothing of it is saved.
#pragma once

class GameObject;

/// The notice's canvas, surviving scene loads.
GameObject& CreateFolderNotice();
