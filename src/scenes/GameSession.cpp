#include "scenes/GameSession.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldSpaceCanvas.h"
#include "scenes/BattleDesign.h"
#include "scenes/BoardDesign.h"
#include "scenes/BoosterDesign.h"
#include "scenes/ChestDesign.h"
#include "scenes/EnvironmentDesign.h"
#include "scenes/GameScene.h"
#include "scenes/MessageDesign.h"
#include "scenes/ServicesDesign.h"
#include "scenes/TutorialDesign.h"

GameSession::GameSession(std::uint64_t seed, SceneServices services, double frameTime)
    : _scene(std::make_unique<Scene>(GameScene::kName, seed, services)), _frameTime(frameTime), _lifecycle(services.audio) {
    GameScene::Build(*_scene);
    _scene->Begin();
}

GameSession::~GameSession() = default;

void GameSession::StepFrame() {
    if (_ended || _lifecycle.away()) return;
    _scene->Step(_frameTime);
}

void GameSession::PressKey(Key key) {
    if (key == Key::Escape && AtHome(*_scene)) _ended = true;
}

void GameSession::SendAppEvent(AppEvent event) {
    switch (event) {
        case AppEvent::Leave:
            _lifecycle.Leave();
            break;
        case AppEvent::Return:
            _lifecycle.Return();
            break;
        case AppEvent::Close:
            _ended = true;
            break;
    }
}

bool GameSession::AtHome(Scene& scene) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameStatus() != GameManager::GameStatus::Idle) return false;
    auto shows = [&scene](const char* name) {
        Object* o = scene.FindObject(name);
        return o && o->activeInHierarchy();
    };
    if (!shows("HomePanel")) return false;
    // A panel or an advert over the home screen is what the player is looking at: Escape does not
    // end the game behind it.
    for (const char* panel : {"CardsPanel", "ReviewMessage", "BannerPanelObject", "BoosterShopPanel", "ChanceChestPanel",
                              "ChestMessage", "NewCardMessageObject", "NewEnvironmentMessage", "NewBoosterMessage",
                              "NoInternetMessageObject"})
        if (shows(panel)) return false;
    const AdNetwork* ads = scene.services().ads;
    return !(ads && ads->IsShowing());
}

nlohmann::ordered_json GameSession::StateOf(Scene& scene) {
    nlohmann::ordered_json j;
    j["frame"] = scene.frameCount();
    j["time"] = scene.time();
    GameManager* gm = GameManager::Instance();
    j["status"] = gm ? ToString(gm->gameStatus()) : "None";

    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : SafePlayerPrefs::Entries()) prefs[key] = value;
    j["prefs"] = prefs;

    nlohmann::ordered_json objects = nlohmann::ordered_json::object();
    for (const auto& o : scene.objects()) {
        if (o->name().empty() || o->isDestroyed()) continue;
        nlohmann::ordered_json e;
        e["active"] = o->activeInHierarchy();
        if (auto* t = o->GetComponent<Text>()) e["text"] = t->text();
        if (auto* img = o->GetComponent<Image>(); img && img->type == Image::ImageType::Filled)
            e["fill"] = img->fillAmount();
        // Where a screen element lies as laid out for this screen and its safe area, so that a
        // window's test can tell that two of them cover each other.
        if (auto* ui = o->GetComponent<UIElement>(); ui && !WorldSpaceCanvas::Of(*o)) {
            const CanvasRect r = ui->rect();
            auto px = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
            e["rect"] = {px(r.min.x), px(r.min.y), px(r.size.x), px(r.size.y)};
        }
        objects[o->name()] = e;
    }
    j["objects"] = objects;
    ServicesDesign::Dump(scene, j);
    BoardDesign::Dump(scene, j);
    BattleDesign::Dump(scene, j);
    BoosterDesign::Dump(scene, j);
    TutorialDesign::Dump(scene, j);
    EnvironmentDesign::Dump(scene, j);
    ChestDesign::Dump(scene, j);
    return j;
}

nlohmann::ordered_json GameSession::DumpJson() { return StateOf(*_scene); }

// A saved text that is not valid UTF-8 (an edited entry) must not end the dump: it is shown replaced.
std::string GameSession::DumpText(Scene& scene) {
    return StateOf(scene).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string GameSession::Dump() { return DumpText(*_scene); }

namespace {
// The longest a scenario waits for the state to read a value, in game seconds: far beyond any fight.
constexpr double kLongestWait = 120.0;

// The dump's value at PATH ('/' between keys, as object names hold dots): a text as it stands,
// anything else as its JSON text; nothing, with the reason in error, when PATH leads nowhere.
std::optional<std::string> ValueAt(Scene& scene, const std::string& path, std::string& error) {
    const nlohmann::ordered_json state = GameSession::StateOf(scene);
    const nlohmann::ordered_json* node = &state;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string key = path.substr(start, slash - start);
        // A list is entered by the position of its entry, from 0 ("boosters/0/count").
        if (node->is_array() && !key.empty() && key.size() < 9 &&
            key.find_first_not_of("0123456789") == std::string::npos) {
            const std::size_t index = std::stoul(key);
            if (index >= node->size()) {
                error = "no entry " + key + " in the list of " + std::to_string(node->size());
                return std::nullopt;
            }
            node = &(*node)[index];
            start = slash + 1;
            continue;
        }
        if (!node->is_object() || !node->contains(key)) {
            error = "no \"" + key + "\" in the state";
            return std::nullopt;
        }
        node = &(*node)[key];
        start = slash + 1;
    }
    return node->is_string() ? node->get<std::string>() : node->dump();
}

// The words after the first, as one text: the value of expect, wait-until and set-pref.
std::string Wanted(const ScenarioRunner::Args& a) {
    std::string wanted;
    for (std::size_t i = 1; i < a.size(); ++i) wanted += (i > 1 ? " " : "") + a[i];
    return wanted;
}

// The check of a command of a key or path and a value.
std::optional<std::string> PathAndValue(const char* usage, const ScenarioRunner::Args& a) {
    if (a.size() < 2) return std::string("usage: ") + usage;
    return std::nullopt;
}

// expect PATH VALUE: the dump's value at PATH must read VALUE.
std::optional<std::string> Expect(ScenarioRunner& runner, const ScenarioRunner::Args& a) {
    std::string error;
    const std::optional<std::string> found = ValueAt(runner.host().scene(), a[0], error);
    if (!found) return "expect " + a[0] + ": " + error;
    const std::string wanted = Wanted(a);
    if (*found != wanted) return "expect " + a[0] + ": wanted \"" + wanted + "\", found \"" + *found + "\"";
    return std::nullopt;
}

// wait-until PATH VALUE: frames pass until the dump's value at PATH reads VALUE, so that a scenario
// can meet a moment (the end of a fight) whenever it comes.
std::optional<std::string> WaitUntil(ScenarioRunner& runner, const ScenarioRunner::Args& a) {
    const std::string wanted = Wanted(a);
    const double limit = runner.host().scene().time() + kLongestWait;
    std::string error;
    for (;;) {
        const std::optional<std::string> found = ValueAt(runner.host().scene(), a[0], error);
        if ((found && *found == wanted) || runner.stopped()) return std::nullopt;
        if (runner.host().scene().time() >= limit)
            return "wait-until " + a[0] + ": still \"" + found.value_or(error) + "\" after " +
                   std::to_string(static_cast<int>(kLongestWait)) + " seconds, not \"" + wanted + "\"";
        runner.host().StepFrame();
    }
}
}  // namespace

void GameSession::RegisterCommands(ScenarioRunner& runner) {
    runner.AddCommand(
        "expect", [](const ScenarioRunner::Args& a) { return PathAndValue("expect PATH VALUE", a); }, Expect);
    runner.AddCommand(
        "wait-until", [](const ScenarioRunner::Args& a) { return PathAndValue("wait-until PATH VALUE", a); },
        WaitUntil);
    // set-pref KEY VALUE: a saved entry as an older or a damaged save holds it, written as the game
    // writes its own; the game meets it where it next reads that entry (at the latest, the next start).
    runner.AddCommand(
        "set-pref", [](const ScenarioRunner::Args& a) { return PathAndValue("set-pref KEY VALUE", a); },
        [](ScenarioRunner&, const ScenarioRunner::Args& a) -> std::optional<std::string> {
            SafePlayerPrefs::SetString(a[0], Wanted(a));
            return std::nullopt;
        });
    ServicesDesign::RegisterCommands(runner);
    BoardDesign::RegisterCommands(runner);
    MessageDesign::RegisterCommands(runner);
}
