/*
 * Turns JSON object documents into live objects and components, and live hierarchies back into
 * JSON. Loading goes through Builder, which creates the whole hierarchy inside a world
 * composition, collects ids on the way and reads component fields afterwards, so a reference may
 * point forwards or backwards in a document. Saving goes through DocumentWriter, which numbers the
 * hierarchy and finds the numbers that fields refer to before it writes anything. Registered
 * templates and scenes wrap the same build in callbacks that log a failure instead of returning
 * it. Template builds run under a resource holder named after the template's path, and releasing
 * the template releases that holder.
 */
#include "engine/data/data_document.h"

#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/data/component_json.h"
#include "engine/io/capped_read.h"
#include "engine/io/text_encoding.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Bounds AddObject's recursion through "children". A root has depth 0 and the test is depth >
// kMaxDepth, so an object at depth 64 is still built and one at depth 65 fails the document.
constexpr int kMaxDepth = 64;

// These keys serve the unknown-key warning alone. A key that AddObject learns to read must be
// added here too, or valid documents log a warning.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "id", "enabled", "fields"};

// Expects a JSON object; the callers check is_object first. Keys that start with '$' pass without
// a warning.
void WarnUnknownKeys(const json& document, const std::set<std::string, std::less<>>& known,
                     const std::string& where) {
  for (const auto& [key, value] : document.items())
    if (!known.contains(key) && !key.starts_with('$'))
      Log::Warning(where + ": unknown key '" + key + "' (skipped)");
}

// Climbs to the root first, so C under B under A gives "A/B/C". The field pass needs it because
// the path strings AddObject built are gone by then.
std::string PathOf(const GameObject& go) {
  const GameObject* parent = go.ParentObject();
  return parent ? PathOf(*parent) + "/" + go.Name() : go.Name();
}

// Reads one optional key of an object document through the field registry's readers.
template <class V>
Status ReadKey(const json& document, const char* key, const std::string& where, V& value) {
  // A missing key counts as success and keeps the caller's default. So does an explicit null,
  // which the reader skips for the plain kinds read here: "layer": null keeps layer 0.
  auto it = document.find(key);
  if (it == document.end()) return OkStatus();
  return ReadJsonField(*it, *ValueTypeOf<V>(), &value, where, key);
}

// Builds documents in two passes: every object and component first, so that ids resolve wherever they
// point, then the fields. The composition holds Awake back until the fields are set.
class Builder {
 public:
  Status Build(const std::vector<const json*>& documents) {
    World& world = World::Current();
    // From here each outcome has to reach EndComposition, so errors are carried in status and not
    // returned early.
    world.BeginComposition(&world.TargetScene() == &world.TemplateStore());
    Status status = OkStatus();
    for (const json* document : documents)
      if (status) status = AddObject(*document, nullptr, "", 0);
    // The ids of all the documents are known only now; a field in the first root of a scene may
    // name an object in the last.
    if (status) status = Fields();
    if (status) {
      // Switching off waits for the fields but comes before EndComposition, so whatever the
      // document marks as off is already off when the composition ends. A Ref whose target is gone
      // tests false and is skipped.
      for (const Ref<Component>& c : disabled_)
        if (c) c->SetEnabled(false);
      for (const Ref<GameObject>& go : inactive_)
        if (go) go->SetActive(false);
    } else {
      // Each object is linked to its parent, or listed as a root, right after its creation, so
      // destroying the roots removes everything a failed build made.
      for (const Ref<GameObject>& root : roots_) DestroyImmediate(root);
      roots_.clear();
    }
    world.EndComposition();
    return status;
  }

  // After a successful build this holds one object per document, in the order given; after a
  // failed one it is empty.
  std::vector<GameObject*> Roots() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& root : roots_) out.push_back(root.Get());
    return out;
  }

 private:
  // The pointer leads into the caller's JSON, which has to stay alive and unchanged until Fields
  // has run.
  struct PendingFields {
    Ref<Component> component;
    const json* fields;
  };

  // Builds one object, then its components, then its children, depth first. parentPath serves
  // messages: under "A/B", a child named "C" reports errors as object 'A/B/C', but until its name
  // has been read they mention the parent, or "document" for a root.
  Status AddObject(const json& document, Transform* parent, const std::string& parentPath, int depth) {
    const std::string at = parentPath.empty() ? "document" : "object '" + parentPath + "'";
    if (depth > kMaxDepth) return Error{at + ": objects nested too deeply"};
    if (!document.is_object()) return Error{at + ": expected an object document"};
    std::string name = "GameObject";
    if (Status read = ReadKey(document, "name", at, name); !read) return read;
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = "object '" + path + "'";

    GameObject* go = GameObject::Create(name);
    if (parent)
      go->GetTransform()->SetParent(parent, false);
    else
      roots_.emplace_back(go);
    WarnUnknownKeys(document, kObjectKeys, where);

    // A missing tag keeps whatever Create gave the object.
    std::string tag = go->Tag();
    int layer = 0;
    bool active = true;
    Vector3 position, rotation, scale = Vector3::One();
    // All six reads run before the loop looks at the first result, and the first failure in list
    // order is returned. With a bad layer and a bad scale, the layer is reported. None of the
    // values reaches the object unless all six were read.
    for (Status read :
         {ReadKey(document, "tag", where, tag), ReadKey(document, "layer", where, layer),
          ReadKey(document, "active", where, active), ReadKey(document, "position", where, position),
          ReadKey(document, "rotation", where, rotation), ReadKey(document, "scale", where, scale)})
      if (!read) return read;
    go->SetTag(tag);
    go->SetLayer(layer);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalEulerAngles(rotation);
    go->GetTransform()->SetLocalScale(scale);
    if (!active) inactive_.emplace_back(go);
    // The object's id is entered before those of its components and children, so of two equal ids
    // the later one in this order is reported.
    if (Status id = Identify(document, *go, where); !id) return id;

    if (auto components = document.find("components"); components != document.end()) {
      if (!components->is_array()) return Error{where + ": expected \"components\" as an array"};
      for (const json& entry : *components)
        if (Status added = AddComponent(entry, *go, where); !added) return added;
    }
    if (auto children = document.find("children"); children != document.end()) {
      if (!children->is_array()) return Error{where + ": expected \"children\" as an array"};
      for (const json& child : *children)
        if (Status built = AddObject(child, go->GetTransform(), path, depth + 1); !built) return built;
    }
    return OkStatus();
  }

  // Creates and attaches the component but only queues its fields, since ids further down the
  // document are not known yet.
  Status AddComponent(const json& entry, GameObject& go, const std::string& where) {
    if (!entry.is_object()) return Error{where + ": expected a component as an object"};
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string())
      return Error{where + ": a component needs its \"type\" as a string"};
    const std::string& name = typeName->get_ref<const std::string&>();
    const ComponentType* type = ComponentType::Find(name);
    if (!type) return Error{where + ": unknown component type '" + name + "'"};
    if (!type->create) return Error{where + ": component type '" + name + "' cannot be made from data"};
    const std::string at = where + ", component " + name;
    WarnUnknownKeys(entry, kComponentKeys, at);
    bool enabled = true;
    if (Status read = ReadKey(entry, "enabled", at, enabled); !read) return read;

    Component* component = go.AddComponentInstance(type->create());
    if (!component) return Error{at + ": cannot be added"};
    if (!enabled) disabled_.emplace_back(component);
    if (Status id = Identify(entry, *component, at); !id) return id;
    if (auto fields = entry.find("fields"); fields != entry.end()) pending_.push_back({component, &*fields});
    return OkStatus();
  }

  // Objects and components share one id map: a component "c1" clashes with an object "c1", also
  // across the roots of a scene. An entry without an id is fine; nothing in the document can refer
  // to it.
  Status Identify(const json& document, Object& object, const std::string& where) {
    auto id = document.find("id");
    if (id == document.end()) return OkStatus();
    if (!id->is_string()) return Error{where + ": expected \"id\" as a string"};
    // emplace leaves an existing entry alone and reports false in second, which is how a duplicate
    // shows.
    if (!ids_.emplace(id->get<std::string>(), Ref<Object>(&object)).second)
      return Error{where + ": the id '" + id->get<std::string>() + "' is used twice"};
    return OkStatus();
  }

  // The second pass takes components in the order they were added and stops at the first failure.
  // Build then destroys the hierarchy, so fields already set need no undoing.
  Status Fields() {
    JsonRefs refs;
    refs.findLocal = [this](std::string_view id) -> Object* {
      auto it = ids_.find(std::string(id));
      // Null makes the reader fail with a message that quotes the id.
      return it == ids_.end() ? nullptr : it->second.Get();
    };
    for (const PendingFields& pending : pending_) {
      Component* component = pending.component.Get();
      // A component that has gone since the first pass is passed over without an error.
      if (!component) continue;
      if (Status read = ReadComponentFields(*component, *pending.fields, refs); !read) {
        return Error{"object '" + PathOf(*component->GetGameObject()) + "': " + read.ErrorMessage()};
      }
    }
    return OkStatus();
  }

  std::unordered_map<std::string, Ref<Object>> ids_;
  std::vector<PendingFields> pending_;
  // Filled in the first pass and applied by Build after the field pass, as is inactive_.
  std::vector<Ref<Component>> disabled_;
  std::vector<Ref<GameObject>> inactive_;
  std::vector<Ref<GameObject>> roots_;
};

// The constructor does the scan and Write relies on its result, so the hierarchy must not change
// in between. refs_.localIdOf captures this; a copied or moved writer would still look into the
// first one's ids_.
class DocumentWriter {
 public:
  explicit DocumentWriter(const GameObject& root) {
    Number(root);
    root.Walk(true, [&](const GameObject& go) {
      for (const auto& c : go.Components()) {
        const ComponentType* type = ComponentType::OfInstance(*c);
        if (!type) continue;
        for (const FieldInfo& field : type->Fields())
          if (field.type && MayHoldRefs(*field.type))
            MapRefs(field.address(*c), *field.type, [&](ObjectKey key) {
              if (auto it = ids_.find(key.Packed()); it != ids_.end()) used_.insert(it->second);
              // The key goes back as it came, so the component keeps its references; the mapping
              // serves just to visit each key.
              return key;
            });
      }
      return true;
    });
    // Keys outside the hierarchy have no entry, and the empty answer sends the value writer on to
    // the asset path.
    refs_.localIdOf = [this](ObjectKey key) -> std::optional<std::string> {
      auto it = ids_.find(key.Packed());
      if (it == ids_.end()) return std::nullopt;
      return it->second;
    };
  }

  // Leaves out values that match the defaults on loading. An untagged, active object on layer 0
  // with an identity transform and nothing attached comes out as {"name": "Note"}.
  json Write(const GameObject& go) {
    json out = {{"name", go.Name()}};
    if (auto id = UsedId(go)) out["id"] = *id;
    if (go.Tag() != "Untagged") out["tag"] = go.Tag();
    if (go.Layer() != 0) out["layer"] = go.Layer();
    if (!go.ActiveSelf()) out["active"] = false;
    const Transform& t = *go.GetTransform();
    Vector3 position = t.LocalPosition(), rotation = t.LocalEulerAngles(), scale = t.LocalScale();
    if (position != Vector3::Zero()) out["position"] = WriteJsonValue(&position, *ValueTypeOf<Vector3>());
    if (rotation != Vector3::Zero()) out["rotation"] = WriteJsonValue(&rotation, *ValueTypeOf<Vector3>());
    if (scale != Vector3::One()) out["scale"] = WriteJsonValue(&scale, *ValueTypeOf<Vector3>());
    json components = json::array();
    for (const auto& c : go.Components()) {
      // The Transform gets no component entry: position, rotation and scale above already carry
      // its state.
      if (c.get() == go.GetTransform()) continue;
      const ComponentType* type = ComponentType::OfInstance(*c);
      // Builder finds components by registered name and fails the whole document on an unknown
      // one, so such a component is dropped here.
      if (!type) {
        Log::Warning("object '" + go.Name() + "': " + c->ToString() + " is not a registered type; left out");
        continue;
      }
      json entry = {{"type", type->name}};
      if (auto id = UsedId(*c)) entry["id"] = *id;
      if (!c->Enabled()) entry["enabled"] = false;
      entry["fields"] = WriteComponentFields(*c, refs_);
      components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    json children = json::array();
    for (Transform* child : t.Children()) children.push_back(Write(*child->GetGameObject()));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
  }

 private:
  // Every object and component gets a candidate id; a Transform shares its object's, since an object id
  // also reads as the object's Transform.
  void Number(const GameObject& root) {
    // Both counters run through the whole hierarchy. If the first object visited has two
    // components besides its Transform, the ids are o1, c1 and c2, and the next object goes on
    // with o2 and c3.
    int objects = 0, components = 0;
    root.Walk(true, [&](const GameObject& go) {
      const std::string id = "o" + std::to_string(++objects);
      ids_[go.Key().Packed()] = id;
      ids_[go.GetTransform()->Key().Packed()] = id;
      for (const auto& c : go.Components())
        if (c.get() != go.GetTransform()) ids_[c->Key().Packed()] = "c" + std::to_string(++components);
      return true;
    });
  }

  // An id that no field refers to is withheld, so the written document carries ids just where they
  // are needed.
  std::optional<std::string> UsedId(const Object& object) const {
    auto it = ids_.find(object.Key().Packed());
    if (it == ids_.end() || !used_.contains(it->second)) return std::nullopt;
    return it->second;
  }

  std::unordered_map<uint64_t, std::string> ids_;
  // Holds ids and not keys, so a reference to a Transform also marks its object, which has the
  // same id.
  std::unordered_set<std::string> used_;
  JsonRefs refs_;
};

Result<json> ParseDocument(std::string_view text, const std::string& what) {
  Result<json> document = ParseJson(text);
  if (!document) return Error{what + ": " + document.ErrorMessage()};
  if (!document->is_object()) return Error{what + ": expected a JSON object"};
  return document;
}

// The assets a document template's build loads are held in its name.
std::string TemplateHolder(const std::string& path) {
  // BuildTemplate and ReleaseTemplate must agree on this text, or a release would miss the assets
  // the build loaded.
  return "template " + path;
}

}  // namespace

Result<GameObject*> DataDocuments::BuildObject(const json& document) {
  Builder builder;
  if (Status built = builder.Build({&document}); !built) return Error{built.ErrorMessage()};
  // A successful build of one document has exactly one root, so front() is valid.
  return builder.Roots().front();
}

Result<std::vector<GameObject*>> DataDocuments::BuildScene(const json& document) {
  if (!document.is_object()) return Error{"scene: expected a JSON object"};
  WarnUnknownKeys(document, {"objects"}, "scene");
  // Points into document, which outlives the build below. Without "objects" the list stays empty
  // and the result is an empty scene, not an error.
  std::vector<const json*> roots;
  if (auto objects = document.find("objects"); objects != document.end()) {
    if (!objects->is_array()) return Error{"scene: expected \"objects\" as an array"};
    for (const json& object : *objects) roots.push_back(&object);
  }
  Builder builder;
  if (Status built = builder.Build(roots); !built) return Error{"scene: " + built.ErrorMessage()};
  return builder.Roots();
}

Result<GameObject*> DataDocuments::BuildTemplate(const std::string& path, const json& document) {
  // The scope lasts until BuildObject has returned, so it covers the assets loaded while fields
  // are read.
  const Resources::HolderScope holder(TemplateHolder(path));
  return BuildObject(document);
}

namespace {

// A registered template's build: a failure is logged, and the template loads as null.
GameObject* BuildTemplateLogged(const std::string& path, const json& document) {
  Result<GameObject*> built = DataDocuments::BuildTemplate(path, document);
  if (!built) {
    Log::Error("template '" + path + "': " + built.ErrorMessage());
    return nullptr;
  }
  return built.Value();
}

}  // namespace

Status DataDocuments::RegisterTemplate(const std::string& path, std::string_view text) {
  Result<json> document = ParseDocument(text, "template '" + path + "'");
  if (!document) return Error{document.ErrorMessage()};
  // The callback may be copied and run again; its copies share this one immutable tree instead of
  // parsing the text anew.
  auto shared = std::make_shared<const json>(std::move(document).Value());
  Templates::Register(path, [path, shared] { return BuildTemplateLogged(path, *shared); });
  return OkStatus();
}

void DataDocuments::RegisterTemplateFile(const std::string& path, const std::filesystem::path& file) {
  // Captures the file's path and not its content, so a rebuild sees the file as it is then. The
  // parsed document lives until the build that points into it has finished.
  Templates::Register(path, [path, file]() -> GameObject* {
    const std::string what = "template '" + path + "'";
    Result<std::vector<uint8_t>> bytes = ReadAllBytesCapped(file, kMaxTemplateBytes);
    if (!bytes) {
      Log::Error(what + ": " + bytes.ErrorMessage());
      return nullptr;
    }
    Result<json> document = ParseDocument(DecodeText(bytes.Value()), what);
    if (!document) {
      Log::Error(document.ErrorMessage());
      return nullptr;
    }
    return BuildTemplateLogged(path, document.Value());
  });
}

void DataDocuments::ReleaseTemplate(const std::string& path) {
  // The build goes first, while the assets its objects refer to are still held.
  Templates::Release(path);
  Resources::Release(TemplateHolder(path));
}

Status DataDocuments::RegisterScene(const std::string& name, std::string_view text) {
  Result<json> document = ParseDocument(text, "scene '" + name + "'");
  if (!document) return Error{document.ErrorMessage()};
  auto shared = std::make_shared<const json>(std::move(document).Value());
  // The returned roots are dropped because the objects already stand in the scene being composed.
  SceneManager::Register(name, [name, shared] {
    if (auto built = BuildScene(*shared); !built) Log::Error("scene '" + name + "': " + built.ErrorMessage());
  });
  return OkStatus();
}

json DataDocuments::ToJson(const GameObject& root) {
  // Ids are numbered afresh on each call; those of a document the hierarchy was loaded from are
  // not kept.
  return DocumentWriter(root).Write(root);
}

}  // namespace engine
