#pragma once

class AudioBackend;
class Vibrator;

// The outside world as a scene sees it: backends chosen by the app (desktop) or by a test
// (recording). A missing service makes its requests do nothing.
struct SceneServices {
    AudioBackend* audio = nullptr;
    Vibrator* vibrator = nullptr;
};
