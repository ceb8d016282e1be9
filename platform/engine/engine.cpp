/*
 * Holds an engine's services, its two scenes and its settings tables, and drives them one frame at
 * a time. Construction builds the services, then reads the game's settings and lays the test
 * assets' settings over them. Lookups go through the active scene first and the kept scene second,
 * and both must exist for that. Console names and operation arguments reach the same lookups
 * through a resolver. Each frame runs in a fixed order, with destruction and scene loads left to
 * its end; shutdown tears the scenes down before the subsystems.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/object_builder.h"

namespace hr {

namespace {

// Names typed at the console or passed to operations.
class EngineResolver final : public Resolver {
  public:
    explicit EngineResolver(Engine& engine) : engine_(engine) {}

    // The first character picks the kind of lookup: '/' a path, '@' a tag, '*' a type. An empty
    // name, an unknown type or any other first character gives null. The type search includes
    // inactive objects, while the tag search does not.
    GameObject* findObject(std::string_view path) const override {
        if (path.empty()) return nullptr;
        switch (path.front()) {
            case '/':
                return engine_.findByPath(path);
            case '@':
                return engine_.findWithTag(path.substr(1));
            case '*': {
                const TypeInfo* type = engine_.types().find(path.substr(1));
                if (!type) return nullptr;
                Component* c = engine_.findObjectOfType(*type, true);
                return c ? &c->gameObject() : nullptr;
            }
            default:
                return nullptr;
        }
    }

    // Never returns null: a missing template and a malformed one both become ValueError, which
    // callOperation logs as a bad argument.
    std::shared_ptr<const Template> findTemplate(std::string_view name) const override {
        std::shared_ptr<const Template> found;
        try {
            found = engine_.resources().loadTemplate(name);
        } catch (const DataError& e) {
            throw ValueError("template " + std::string(name) + " is malformed: " + e.what());
        }
        if (!found) throw ValueError("no template named " + std::string(name));
        return found;
    }

    Engine& engine() const override { return engine_; }

  private:
    Engine& engine_;
};

}  // namespace

// The resolver and both scenes are handed the engine while it is still being constructed.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      time_(&log_),
      random_(options_.seed),
      resources_(log_),
      routines_(time_, log_),
      resolver_(std::make_unique<EngineResolver>(*this)),
      activeScene_(std::make_unique<Scene>(*this, "")),
      keptScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    activeScene_->live_ = true;
    keptScene_->live_ = true;
    // A copy built off to the side runs no hook, so building one is a check with nothing to undo.
    resources_.setTemplateCheck(
        [this](const Template& source) { ObjectBuilder(*this).buildTemplate(source); });
    // Reads the folders last, since it registers template folders with resources_. A DataError
    // from a bad settings file leaves the constructor, and the engine is then not created.
    readSettings();
}

Engine::~Engine() {
    // Every behaviour gets its last hooks while the services it may use still exist.
    if (activeScene_) tearDown(*activeScene_);
    // Both scenes are torn down before either is freed. A hook that searches for an object walks
    // both scenes, and the lookups use the scene pointers without a null check.
    if (keptScene_) tearDown(*keptScene_);
    activeScene_.reset();
    keptScene_.reset();
    // In the order they were added; one going may still ask for another and finds only those not gone.
    for (auto& s : subsystems_) {
        // Remembered lookups are dropped before each subsystem goes, so none can lead to one that
        // was already freed. They are cleared again after the loop because the last destructor may
        // have added some.
        subsystemsFound_.clear();
        s.reset();
    }
    subsystemsFound_.clear();
    subsystems_.clear();
    // Comes last, so that preferences changed by a final hook or by a subsystem's destructor are
    // already in the store.
    if (preferences_) preferences_->checkpoint();
}

// Starts from the built-in names, which remain when the settings give no list. The game's file
// must be read before the overlay, which adds to and replaces what is there.
void Engine::readSettings() {
    layers_ = {"Default"};
    tags_ = {"Untagged"};
    if (!options_.assets.empty()) readSettingsFile(options_.assets, false);
    if (!options_.testAssets.empty()) readSettingsFile(options_.testAssets, true);
}

// Reads one folder's settings.json, in which every table is optional. A table of the wrong shape
// throws a DataError with the line of the offending value.
void Engine::readSettingsFile(const std::filesystem::path& folder, bool overlay) {
    DataDocument document = DataDocument::load(folder / "settings.json");
    const Value& settings = document.root();
    if (!settings.is_object()) document.fail("", "", "settings must be an object");
    // Of the test assets' settings only the tables below count; the rest (physics) stays the game's.
    if (!overlay) settings_ = settings;
    // Copies a list of names, leaving out untouched when the key is absent. With game layers
    // Default and Water, an overlay of Water and Test gives Default, Water, Test: Water keeps
    // index 1 and Test becomes 2.
    auto stringList = [&](const char* key, std::vector<std::string>& out) {
        if (!settings.contains(key)) return;
        const Value& list = settings[key];
        if (!list.is_array()) document.fail(std::string("/") + key, key, "expected a list of names");
        // Laid over the game's, new names go at the end, so every layer keeps its number.
        if (!overlay) out.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                document.fail(std::string("/") + key + "/" + std::to_string(i), key, "expected a name");
            std::string name = list[i].get<std::string>();
            if (!overlay || std::find(out.begin(), out.end(), name) == out.end())
                out.push_back(std::move(name));
        }
    };
    stringList("layers", layers_);
    stringList("tags", tags_);
    if (settings.contains("scenes")) {
        const Value& scenes = settings["scenes"];
        if (!scenes.is_array()) document.fail("/scenes", "scenes", "expected a list of scenes");
        if (scenes.empty()) document.fail("/scenes", "scenes", "the scene table lists no scene");
        // Holds this file's names alone. That separates a name listed twice in one file, which is
        // an error, from one that the overlay repeats in order to replace the game's scene.
        std::vector<std::string> listed;
        for (size_t i = 0; i < scenes.size(); ++i) {
            std::string pointer = "/scenes/" + std::to_string(i);
            const Value& entry = scenes[i];
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                !entry.contains("file") || !entry["file"].is_string()) {
                document.fail(pointer, "scenes", "expected {\"name\": ..., \"file\": ...}");
            }
            SceneEntry scene{entry["name"].get<std::string>(), folder / entry["file"].get<std::string>()};
            if (std::find(listed.begin(), listed.end(), scene.name) != listed.end())
                document.fail(pointer + "/name", "scenes", "the scene '" + scene.name + "' is listed twice");
            listed.push_back(scene.name);
            // The test assets' scene of a game scene's name takes its place.
            auto same = std::find_if(sceneTable_.begin(), sceneTable_.end(),
                                     [&](const SceneEntry& e) { return e.name == scene.name; });
            // Replaces the entry in place, so the scene keeps its position in the table; a new
            // name goes at the end.
            if (same != sceneTable_.end()) {
                *same = std::move(scene);
            } else {
                sceneTable_.push_back(std::move(scene));
            }
        }
    }
    std::vector<std::string> folders;
    stringList("templateFolders", folders);
    // An empty list counts the same as a missing one: both fall back to the default folder.
    bool named = !folders.empty();
    if (!named) folders = {"templates"};
    for (const auto& each : folders) {
        // The default folder is optional; folders the settings name must exist.
        if (named || std::filesystem::is_directory(folder / each))
            resources_.addTemplateFolder(folder / each);
    }
}

void Engine::setPreferences(std::unique_ptr<PreferencesStore> store) {
    preferences_ = std::move(store);
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(sceneTable_.begin(), sceneTable_.end(),
                       [&](const SceneEntry& e) { return e.name == name; });
}

// Gives the position in the layer list, or -1 for an unknown name; callers must check before using
// it as an index.
int Engine::layerIndex(std::string_view name) const {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

// Any index outside the list gives an empty name, including the -1 that layerIndex returns for an
// unknown layer.
std::string Engine::layerName(int index) const {
    return index >= 0 && index < static_cast<int>(layers_.size()) ? layers_[static_cast<size_t>(index)] : "";
}

bool Engine::tagExists(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}
// ---- finding objects and calling operations ----

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) {
    activeScene_->forEachObject(visit);
    keptScene_->forEachObject(visit);
}

// The kept scene is searched just when the active one has no match, so the active scene wins if
// both hold one.
GameObject* Engine::findObject(const std::function<bool(GameObject&)>& match) {
    if (GameObject* found = activeScene_->findObject(match)) return found;
    return keptScene_->findObject(match);
}

// Passes over inactive objects and those already being destroyed, so a dying object does not hide
// a live one with the same tag.
GameObject* Engine::findWithTag(std::string_view tag) {
    return findObject(
        [&](GameObject& o) { return o.activeInHierarchy() && !o.destroying() && o.tag() == tag; });
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag, bool includeInactive) {
    std::vector<GameObject*> found;
    forEachObject([&](GameObject& o) {
        if ((includeInactive || o.activeInHierarchy()) && o.tag() == tag) found.push_back(&o);
    });
    return found;
}

// Uses the search for its side effect: the predicate stores the component it finds, and the true
// it returns stops the walk. When no object matches, found is still null from the last failed try.
Component* Engine::findObjectOfType(const TypeInfo& type, bool includeInactive) {
    Component* found = nullptr;
    findObject([&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return false;
        found = o.getComponent(type);
        return found != nullptr;
    });
    return found;
}

GameObject* Engine::findByPath(std::string_view path) {
    if (GameObject* o = activeScene_->findByPath(path)) return o;
    return keptScene_->findByPath(path);
}

// Runs a named operation on a component and tells whether it finished. Unknown names, unwanted
// arguments and standard exceptions are logged and give false, so one failing call does not stop
// the caller's frame.
bool Engine::callOperation(Component& target, std::string_view operation, const Value& argument) {
    const OperationInfo* op = target.typeInfo().findOperation(operation);
    if (!op) {
        log_.error("{} has no operation {}", target.typeInfo().name, operation);
        return false;
    }
    // A null argument stands for "none given". An operation that takes one still receives the null
    // and has to deal with it itself.
    if (!op->takesArgument && !argument.is_null()) {
        log_.error("{}.{} takes no argument", target.typeInfo().name, operation);
        return false;
    }
    try {
        op->call(target, argument, *resolver_);
        return true;
    } catch (const ValueError& e) {
        log_.error("{}.{}: bad argument: {}", target.typeInfo().name, operation, e.what());
    } catch (const std::exception& e) {
        log_.exception(std::string_view(fmt::format("{}.{} on {} threw: {}", target.typeInfo().name,
                                                    operation, target.gameObject().path(), e.what())));
    }
    return false;
}

// ---- the frame ----

void Engine::addSubsystem(std::unique_ptr<Subsystem> subsystem) {
    subsystems_.push_back(std::move(subsystem));
    // Forgets earlier lookups, so that the next one takes the new subsystem into account.
    subsystemsFound_.clear();
}

// Advances the engine by one frame. The order is a contract for behaviours: physics steps come
// before onFrame, tweens and waits before onAfterFrame, and rendering after that.
void Engine::runFrame(double realDelta) {
    // The number of physics steps varies from frame to frame. With 2, onPhysicsStep and the
    // subsystems' steps run twice in turn before the single onFrame; with 0 the loop is skipped.
    int steps = time_.beginFrame(realDelta);
    for (auto& s : subsystems_)
        s->pollEvents();
    input_.beginFrame();
    for (auto& s : subsystems_)
        s->beginFrame();
    // Pending starts are flushed before the first hook of the frame runs.
    flushStarts();
    for (int i = 0; i < steps; ++i) {
        runHook(physicsHooks_, &Component::onPhysicsStep, "onPhysicsStep");
        for (auto& s : subsystems_)
            s->physicsStep(time_.physicsStep());
        // Reported after both the hooks and the subsystems have done the step, so they see the
        // same time within it.
        time_.physicsStepTaken();
    }
    runHook(frameHooks_, &Component::onFrame, "onFrame");
    tweens_.update(time_.delta());
    // Delayed calls go through callOperation, so one that names a missing operation or throws is
    // logged and the frame goes on.
    routines_.runDelayedCalls(
        [this](Component& c, const std::string& operation) { callOperation(c, operation); });
    routines_.runFrameWaits();
    runHook(afterFrameHooks_, &Component::onAfterFrame, "onAfterFrame");
    for (auto& s : subsystems_)
        s->render();
    routines_.runEndOfFrameWaits();
    // Queued destruction waits until rendering and the end-of-frame waits are over. Pending loads
    // come last, so a scene change does not happen in the middle of the hooks above.
    processDestroyQueue();
    processPendingLoads();
}

}  // namespace hr
