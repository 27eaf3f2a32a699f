#pragma once

class Scene;
class ScenarioRunner;
struct GameSceneRefs;

// The messages' part of the game scene: the message manager and its pop-ups, each a panel over a
// shade with a title, its picture or card and its own close control (the new soldier card
// "NewCardMessageObject", the new battlefield "NewEnvironmentMessage", the new booster
// "NewBoosterMessage"), stacked a little apart when several are open, the latest on top; and the
// notice that covers
// the whole game while the player is offline from level 3 on ("NoInternetMessageObject"), with
// its check-again control "CheckInternetButton".
class MessageDesign {
public:
    MessageDesign() = delete;

    // The pop-ups; built after the screens they must cover.
    static void BuildMessages(Scene& scene, GameSceneRefs& refs);
    // The no-internet notice; built last of all, over everything else.
    static void BuildNoInternetNotice(Scene& scene, GameSceneRefs& refs);
    // "network on|off": what the recording reachability of a scripted run reports from now on.
    static void RegisterCommands(ScenarioRunner& runner);
};
