#include "scenes/GameSession.h"

#include "core/GameManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BattleDesign.h"
#include "scenes/BoardDesign.h"
#include "scenes/GameScene.h"
#include "scenes/ServicesDesign.h"

GameSession::GameSession(std::uint64_t seed, SceneServices services, double frameTime)
    : _scene(std::make_unique<Scene>(GameScene::kName, seed, services)), _frameTime(frameTime) {
    GameScene::Build(*_scene);
    _scene->Begin();
}

GameSession::~GameSession() = default;

void GameSession::StepFrame() { _scene->Step(_frameTime); }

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
        if (o->name().empty() || o->isDestroyPending()) continue;
        nlohmann::ordered_json e;
        e["active"] = o->activeInHierarchy();
        if (auto* t = o->GetComponent<Text>()) e["text"] = t->text();
        if (auto* img = o->GetComponent<Image>(); img && img->type == Image::ImageType::Filled)
            e["fill"] = img->fillAmount();
        objects[o->name()] = e;
    }
    j["objects"] = objects;
    ServicesDesign::Dump(scene, j);
    BoardDesign::Dump(scene, j);
    BattleDesign::Dump(scene, j);
    return j;
}

nlohmann::ordered_json GameSession::DumpJson() { return StateOf(*_scene); }

// A saved text that is not valid UTF-8 (an edited entry) must not end the dump: it is shown replaced.
std::string GameSession::DumpText(Scene& scene) {
    return StateOf(scene).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string GameSession::Dump() { return DumpText(*_scene); }

namespace {
// expect PATH VALUE: the dump's value at PATH ('/' between keys, as object names hold dots) must read
// VALUE: a text as it stands, anything else as its JSON text.
std::optional<std::string> Expect(ScenarioRunner& runner, const ScenarioRunner::Args& a) {
    const nlohmann::ordered_json state = GameSession::StateOf(runner.host().scene());
    const nlohmann::ordered_json* node = &state;
    std::string path = a[0];
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string key = path.substr(start, slash - start);
        if (!node->is_object() || !node->contains(key)) return "expect " + path + ": no \"" + key + "\" in the state";
        node = &(*node)[key];
        start = slash + 1;
    }
    std::string wanted;
    for (std::size_t i = 1; i < a.size(); ++i) wanted += (i > 1 ? " " : "") + a[i];
    const std::string found = node->is_string() ? node->get<std::string>() : node->dump();
    if (found != wanted) return "expect " + path + ": wanted \"" + wanted + "\", found \"" + found + "\"";
    return std::nullopt;
}
}  // namespace

void GameSession::RegisterCommands(ScenarioRunner& runner) {
    runner.AddCommand(
        "expect",
        [](const ScenarioRunner::Args& a) -> std::optional<std::string> {
            if (a.size() < 2) return std::string("usage: expect PATH VALUE");
            return std::nullopt;
        },
        Expect);
    // set-pref KEY VALUE: a saved entry as an older or a damaged save holds it, written as the game
    // writes its own; the game meets it where it next reads that entry (at the latest, the next start).
    runner.AddCommand(
        "set-pref",
        [](const ScenarioRunner::Args& a) -> std::optional<std::string> {
            if (a.size() < 2) return std::string("usage: set-pref KEY VALUE");
            return std::nullopt;
        },
        [](ScenarioRunner&, const ScenarioRunner::Args& a) -> std::optional<std::string> {
            std::string value;
            for (std::size_t i = 1; i < a.size(); ++i) value += (i > 1 ? " " : "") + a[i];
            SafePlayerPrefs::SetString(a[0], value);
            return std::nullopt;
        });
    ServicesDesign::RegisterCommands(runner);
    BoardDesign::RegisterCommands(runner);
}
