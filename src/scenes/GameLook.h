#pragma once

class Scene;

// The finishing pass of a scene's design: after every part has laid out its canvas with plain
// colours, it gives the images their look by what they are: buttons become raised, rounded
// buttons (an icon button keeps its icon, drawn white over the button's colour), bars and their
// fills become pills, panels become rounded cards with a soft shadow. It changes no names, no
// positions that presses or scenarios use, and nothing the game's rules read.
class GameLook {
public:
    GameLook() = delete;

    // Registers the game's sprites (once) and styles every image of the scene built so far.
    static void Apply(Scene& scene);
};
