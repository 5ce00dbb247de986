/*
 * Builds game objects from JSON documents, as single objects, templates and scenes, and checks
 * fields, references, wake order and error messages. DocNote and DocKinds are the components the
 * documents describe: their Describe functions give the keys allowed under "fields" and the
 * operations an event may call. Ids link objects and components inside one document, while "asset"
 * paths reach templates outside it. Malformed text is refused when a template or scene is
 * registered from a string, other faults when it is built, and a failed build must leave the
 * world's object count unchanged.
 */
#include "engine/data/data_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/data/component_json.h"
#include "engine/data/json_value.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using nlohmann::json;

// Holds references to objects and components, events and a plain map, and records what it saw when
// it woke, so tests can compare the order of filling fields and waking.
class DocNote : public Component {
 public:
  float speed = 1;
  int lane = 0;
  Ref<GameObject> body;
  // Refers to a component, not an object, so a document names it by the component's own id.
  Ref<DocNote> partner;
  std::vector<Ref<GameObject>> marks;
  EventList<> onHit;
  // One single call, where onHit holds a list of listeners. In JSON both name a target and an
  // operation.
  PersistentCall onMiss;
  std::map<int, int> scratch;  // copied, but has no JSON form

  int awakeCount = 0;
  // Stays -1 until Awake has run, a value none of the documents here use for speed.
  float speedAtAwake = -1;
  int hits = 0;
  void Awake() override {
    ++awakeCount;
    speedAtAwake = speed;
  }
  void Hit() { ++hits; }

  // The names given here are the keys a document uses. Operation makes Hit callable by name from
  // an event, which the "operation": "Hit" entries rely on.
  static void Describe(TypeBuilder<DocNote>& t) {
    t.Field("speed", &DocNote::speed)
        .Field("lane", &DocNote::lane)
        .Field("body", &DocNote::body)
        .Field("partner", &DocNote::partner)
        .Field("marks", &DocNote::marks)
        .Field("onHit", &DocNote::onHit)
        .Field("onMiss", &DocNote::onMiss)
        .Field("scratch", &DocNote::scratch)
        .Operation("Hit", &DocNote::Hit);
  }
};

enum class DocLane { Left, Down, Up, Right };

// A record stored by value inside a component; in a document it is a nested object with "from" and
// "to".
struct DocRange {
  float from = 0, to = 1;
  static void Describe(RecordBuilder<DocRange>& r) {
    r.Field("from", &DocRange::from).Field("to", &DocRange::to);
  }
};

}  // namespace
}  // namespace engine

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed above and opened again below. It also has to come before DocKinds, whose
// Describe uses the enum as a field.
template <>
struct engine::EnumNames<engine::DocLane> {
  static constexpr engine::EnumName<engine::DocLane> kNames[] = {{engine::DocLane::Left, "Left"},
                                                                 {engine::DocLane::Down, "Down"},
                                                                 {engine::DocLane::Up, "Up"},
                                                                 {engine::DocLane::Right, "Right"}};
};

namespace engine {
namespace {

// A field of every kind a component can hold.
class DocKinds : public Component {
 public:
  int i = 0;
  // The round trip stores 1099511627776 here, which is 2 to the power of 40 and would not fit in
  // 32 bits.
  int64_t big = 0;
  float f = 0;
  double d = 0;
  bool flag = false;
  std::string text;
  DocLane lane = DocLane::Left;
  Vector2 v2;
  Vector3 v3;
  Color color;
  std::vector<float> floats;
  DocRange range;
  std::vector<DocRange> ranges;
  Ref<GameObject> object;
  Ref<DocNote> note;
  std::vector<Ref<GameObject>> objects;
  PersistentCall call;
  EventList<int> changed;

  static void Describe(TypeBuilder<DocKinds>& t) {
    t.Field("i", &DocKinds::i)
        .Field("big", &DocKinds::big)
        .Field("f", &DocKinds::f)
        .Field("d", &DocKinds::d)
        .Field("flag", &DocKinds::flag)
        .Field("text", &DocKinds::text)
        .Field("lane", &DocKinds::lane)
        .Field("v2", &DocKinds::v2)
        .Field("v3", &DocKinds::v3)
        .Field("color", &DocKinds::color)
        .Field("floats", &DocKinds::floats)
        .Field("range", &DocKinds::range)
        .Field("ranges", &DocKinds::ranges)
        .Field("object", &DocKinds::object)
        .Field("note", &DocKinds::note)
        .Field("objects", &DocKinds::objects)
        .Field("call", &DocKinds::call)
        .Field("changed", &DocKinds::changed);
  }
};

// The ids "root" and "body" name objects, "note" and "inner" name components. The references run
// down to the child, back to the object itself and to null, and each event hits a different
// component, so a wrongly resolved target shows up in the tests.
constexpr const char* kNoteTemplate = R"({
  "name": "Note", "id": "root", "tag": "Note", "layer": 3, "position": [1, 2, 0],
  "components": [{"type": "DocNote", "id": "note", "fields": {
    "speed": 3, "lane": 2, "body": {"id": "body"}, "partner": {"id": "inner"},
    "marks": [{"id": "body"}, {"id": "root"}, null],
    "onHit": [{"target": {"id": "inner"}, "operation": "Hit"}],
    "onMiss": {"target": {"id": "note"}, "operation": "Hit"}}}],
  "children": [{"name": "Body", "id": "body", "scale": [2, 2, 2], "rotation": [0, 0, 90],
                "components": [{"type": "DocNote", "id": "inner", "fields": {"speed": 5}}]}]
})";

class DataDocumentTest : public testing::WorldTest {
 protected:
  // Makes both component types known first, as a document finds them by the name in "type".
  DataDocumentTest() {
    ComponentType::Of<DocNote>();
    ComponentType::Of<DocKinds>();
  }

  // Returns null JSON after a failed parse. It uses EXPECT because the ASSERT macros of GoogleTest
  // need a function that returns void.
  static json Parse(std::string_view text) {
    Result<json> parsed = ParseJson(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    return parsed.Ok() ? parsed.Value() : json();
  }

  // Gives null after reporting a failed build, so callers check the result before using it.
  GameObject* Build(std::string_view text) {
    Result<GameObject*> built = DataDocuments::BuildObject(Parse(text));
    EXPECT_TRUE(built.Ok()) << built.ErrorMessage();
    return built.Ok() ? built.Value() : nullptr;
  }
};

TEST_F(DataDocumentTest, TemplateCopiesPointIntoThemselves) {
  ASSERT_TRUE(DataDocuments::RegisterTemplate("Prefabs/DocNote", kNoteTemplate).Ok());
  GameObject* tmpl = Templates::Load("Prefabs/DocNote");
  ASSERT_NE(tmpl, nullptr);
  ASSERT_TRUE(tmpl->IsTemplate());
  auto* tmplNote = tmpl->GetComponent<DocNote>();
  EXPECT_EQ(tmplNote->awakeCount, 0) << "templates never wake";
  EXPECT_EQ(tmpl->Tag(), "Note");
  EXPECT_EQ(tmpl->Layer(), 3);
  EXPECT_EQ(tmpl->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));

  // Instantiating a component copies the whole object it sits on, children included, and returns
  // the matching component of the copy.
  auto* note = Instantiate(tmplNote);
  ASSERT_NE(note, nullptr);
  GameObject* copy = note->GetGameObject();
  GameObject* body = copy->GetTransform()->Find("Body")->GetGameObject();
  auto* inner = body->GetComponent<DocNote>();
  EXPECT_EQ(note->speed, 3);
  EXPECT_EQ(note->lane, 2);
  EXPECT_EQ(inner->speed, 5);
  // References inside the template must point at the copy's own objects; one that still led to the
  // template's body would fail here.
  EXPECT_EQ(note->body.Get(), body);
  EXPECT_EQ(note->partner.Get(), inner);
  ASSERT_EQ(note->marks.size(), 3u);
  EXPECT_EQ(note->marks[0].Get(), body);
  EXPECT_EQ(note->marks[1].Get(), copy);
  // A null in the list keeps its position, so the entries around it do not shift.
  EXPECT_EQ(note->marks[2].Get(), nullptr);
  EXPECT_EQ(body->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_NEAR(body->GetTransform()->LocalEulerAngles().z, 90, 1e-3);

  // onHit targets the child's component and onMiss the root's own, so each counter ends at 1 while
  // the template's counters stay at 0.
  note->onHit.Invoke();
  note->onMiss.Invoke();
  EXPECT_EQ(inner->hits, 1) << "the copied event calls the copy's component";
  EXPECT_EQ(note->hits, 1);
  EXPECT_EQ(tmpl->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<DocNote>()->hits, 0);
  EXPECT_EQ(tmplNote->hits, 0);
}

TEST_F(DataDocumentTest, FieldsAreSetBeforeAwake) {
  GameObject* root = Build(kNoteTemplate);
  ASSERT_NE(root, nullptr);
  auto* note = root->GetComponent<DocNote>();
  EXPECT_EQ(note->awakeCount, 1) << "wakes when the build's composition ends";
  // The default speed is 1, so reading 3 in Awake means that the document's value was already in
  // place.
  EXPECT_EQ(note->speedAtAwake, 3);
  EXPECT_EQ(note->partner->speedAtAwake, 5) << "every component's fields are set before any wakes";

  // Inside an open composition (a scene being composed), waking waits for its end.
  world_->BeginComposition();
  GameObject* later = Build(kNoteTemplate);
  EXPECT_EQ(later->GetComponent<DocNote>()->awakeCount, 0);
  world_->EndComposition();
  EXPECT_EQ(later->GetComponent<DocNote>()->awakeCount, 1);
}

TEST_F(DataDocumentTest, InactiveObjectsAndDisabledComponentsStayThatWay) {
  // Two different switches: a disabled component on an active object, and an enabled component on
  // an inactive child.
  GameObject* root = Build(R"({"name": "Pool", "components": [{"type": "DocNote", "enabled": false}],
                               "children": [{"name": "Hidden", "active": false,
                                             "components": [{"type": "DocNote"}]}]})");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->GetComponent<DocNote>()->Enabled());
  GameObject* hidden = root->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(hidden->GetComponent<DocNote>()->awakeCount, 0);
  // Awake is put off, not dropped: it runs when the object first becomes active.
  hidden->SetActive(true);
  EXPECT_EQ(hidden->GetComponent<DocNote>()->awakeCount, 1);
}

TEST_F(DataDocumentTest, BadDocumentsFailAndLeaveNothingBehind) {
  // A document that must fail, and a part of the message that must come back.
  struct Case {
    const char* document;
    const char* message;
  };
  // The messages say where the fault is: objects by their path from the root, with "GameObject"
  // for those without a name, and fields by a path such as 'onHit[0].state'. Values are not bent
  // to fit, so 1.5 is refused for the int field lane instead of being cut to 1.
  const Case cases[] = {
      {R"([])", "document: expected an object document"},
      {R"({"name": []})", "field 'name' of document: expected string, got an array"},
      {R"({"components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
      {R"({"components": [{}]})", "a component needs its \"type\" as a string"},
      {R"({"components": {"type": "DocNote"}})", "expected \"components\" as an array"},
      {R"({"children": {}})", "expected \"children\" as an array"},
      {R"({"id": "a", "children": [{"id": "a"}]})", "the id 'a' is used twice"},
      {R"({"id": 3})", "expected \"id\" as a string"},
      {R"({"position": [1]})", "field 'position' of object 'GameObject'"},
      {R"({"name": "N", "components": [{"type": "DocNote", "fields": {"body": {"id": "ghost"}}}]})",
       "object 'N': field 'body' of DocNote: no object or component has the id 'ghost'"},
      {R"({"components": [{"type": "DocNote", "fields": {"partner": {"id": "plain"}}}],
           "children": [{"name": "Plain", "id": "plain"}]})",
       "'plain' is Plain (GameObject), not a Ref<DocNote>"},
      {R"({"components": [{"type": "DocNote", "fields": {"body": {"id": "x", "asset": "y"}}}]})",
       "one of \"id\" or \"asset\""},
      {R"({"components": [{"type": "DocNote", "fields": {"speed": "fast"}}]})",
       "field 'speed' of DocNote: expected float"},
      {R"({"components": [{"type": "DocNote", "fields": [1]}]})", "expected the fields as an object"},
      {R"({"components": [{"type": "DocNote", "fields": {"onMiss": {"argument": {"double": 1}}}}]})",
       "field 'onMiss.argument' of DocNote: unknown argument kind 'double'"},
      {R"({"components": [{"type": "DocNote", "fields": {"onHit": [{"state": "Maybe"}]}}]})",
       "field 'onHit[0].state' of DocNote: unknown name 'Maybe' for ListenerState"},
      {R"({"children": [{"children": [{"name": "Deep", "components": [{"type": "DocNote",
          "fields": {"lane": 1.5}}]}]}]})",
       "object 'GameObject/GameObject/Deep': field 'lane' of DocNote"},
  };
  // Each failing build has to bring the count back to this number, however far into the document
  // the fault lies.
  const size_t objectsBefore = world_->ObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    LogCapture log;
    Result<GameObject*> built = DataDocuments::BuildObject(Parse(c.document));
    ASSERT_FALSE(built.Ok());
    EXPECT_NE(built.ErrorMessage().find(c.message), std::string::npos) << built.ErrorMessage();
    EXPECT_EQ(world_->ObjectCount(), objectsBefore);
  }

  // Wraps an empty object 1000 times in a "children" array. The build must refuse this with an
  // error instead of recursing until the stack runs out.
  json deep = json::object();
  for (int i = 0; i < 1000; ++i) deep = json{{"children", json::array({deep})}};
  Result<GameObject*> built = DataDocuments::BuildObject(deep);
  ASSERT_FALSE(built.Ok());
  EXPECT_NE(built.ErrorMessage().find("objects nested too deeply"), std::string::npos)
      << built.ErrorMessage();
  EXPECT_EQ(world_->ObjectCount(), objectsBefore);
}

TEST_F(DataDocumentTest, UnknownKeysAndFieldsAreSkippedWithAWarning) {
  LogCapture log;
  // Each slip is of another kind: an unknown key on the object, one on the component, a misspelled
  // field, and a known field without a JSON form. lane comes after the bad fields and must still
  // be set.
  GameObject* root = Build(R"({"name": "N", "colour": 1, "$comment": "reserved",
                               "components": [{"type": "DocNote", "extra": 1,
                                               "fields": {"speeed": 2, "scratch": {}, "lane": 4}}]})");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<DocNote>()->lane, 4);
  EXPECT_TRUE(log.Contains("object 'N': unknown key 'colour'", LogLevel::kWarning));
  EXPECT_TRUE(log.Contains("unknown key 'extra'", LogLevel::kWarning));
  EXPECT_TRUE(log.Contains("DocNote has no field 'speeed'", LogLevel::kWarning));
  EXPECT_TRUE(log.Contains("DocNote has no JSON form for field 'scratch'", LogLevel::kWarning));
  // Keys such as "$comment" are reserved, so they pass without a warning.
  EXPECT_FALSE(log.Contains("$comment"));
}

TEST_F(DataDocumentTest, AssetReferencesNameTemplatesAndMissingOnesReadAsNull) {
  ASSERT_TRUE(DataDocuments::RegisterTemplate("Prefabs/DocBody", R"({"name": "Body",
      "components": [{"type": "DocNote"}]})")
                  .Ok());
  // Built before the document's composition opens: a template first built inside another composition
  // would be composed into that one's scene.
  GameObject* tmpl = Templates::Load("Prefabs/DocBody");
  LogCapture log;
  GameObject* root = Build(R"({"components": [{"type": "DocNote", "fields": {
      "body": {"asset": "Prefabs/DocBody"}, "partner": {"asset": "Prefabs/DocBody"},
      "marks": [{"asset": "Prefabs/Missing"}]}}]})");
  ASSERT_NE(root, nullptr);
  auto* note = root->GetComponent<DocNote>();
  EXPECT_EQ(note->body.Get(), tmpl);
  // The same asset path serves both reference types: body gets the template object, partner the
  // DocNote found on it.
  EXPECT_EQ(note->partner.Get(), tmpl->GetComponent<DocNote>()) << "a template names its component too";
  ASSERT_EQ(note->marks.size(), 1u);
  EXPECT_EQ(note->marks[0].Get(), nullptr);
  EXPECT_TRUE(log.Contains("asset 'Prefabs/Missing' is missing", LogLevel::kWarning));

  // The targets lie outside the written object, so they have no id there and go out as asset
  // paths.
  json fields = WriteComponentFields(*note);
  EXPECT_EQ(fields["body"], (json{{"asset", "Prefabs/DocBody"}})) << "written back by path";
  EXPECT_EQ(fields["partner"], (json{{"asset", "Prefabs/DocBody"}}));
}

TEST_F(DataDocumentTest, EveryFieldKindRoundTripsThroughADocument) {
  // Written so that ToJson must give back exactly these values. 0.3 has no exact float form, so
  // the comparison holds only if the writer gives 0.3 again and not the widened 0.30000001192.
  // json::array is spelled out where the library would otherwise read a list of string-led pairs
  // as an object.
  const json fields = {
      {"i", -4},
      {"big", 1099511627776LL},
      {"f", 0.3},
      {"d", 0.1},
      {"flag", true},
      {"text", "x"},
      {"lane", "Up"},
      {"v2", {1, 2}},
      {"v3", {1, 2, 3}},
      {"color", {0.5, 0.25, 1, 1}},
      {"floats", {1.5, 2}},
      {"range", {{"from", 0.5}, {"to", 2}}},
      {"ranges", json::array({{{"from", 1}, {"to", 3}}})},
      {"object", {{"id", "o2"}}},
      {"note", {{"id", "c2"}}},
      {"objects", json::array({{{"id", "o1"}}, nullptr, {{"id", "o2"}}})},
      {"call", {{"target", {{"id", "c2"}}}, {"operation", "Hit"}, {"argument", {{"float", 1.5}}}}},
      {"changed", json::array({{{"target", {{"id", "o2"}}},
                                {"operation", "SetActive"},
                                {"argument", {{"bool", false}}},
                                {"state", "Off"},
                                {"useEventArgument", true}}})},
  };
  // The ids must be those ToJson writes for this tree, or the references in the compared fields
  // would differ: o1 for the root, o2 for the child, c2 for the child's component. Nothing refers
  // to the DocKinds component, so it goes without one.
  const json document = {
      {"name", "Kinds"},
      {"id", "o1"},
      {"components", json::array({{{"type", "DocKinds"}, {"fields", fields}}})},
      {"children",
       json::array({{{"name", "Child"},
                     {"id", "o2"},
                     {"components",
                      json::array({{{"type", "DocNote"}, {"id", "c2"}, {"fields", json::object()}}})}}})},
  };
  Result<GameObject*> built = DataDocuments::BuildObject(document);
  ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
  GameObject* root = built.Value();
  auto* kinds = root->GetComponent<DocKinds>();
  GameObject* child = root->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_EQ(kinds->object.Get(), child);
  EXPECT_EQ(kinds->note.Get(), child->GetComponent<DocNote>());
  // The argument keeps its kind: it has to equal a float argument of 1.5.
  EXPECT_EQ(kinds->call.argument, Argument(1.5f));
  ASSERT_EQ(kinds->changed.PersistentListenerCount(), 1);
  EXPECT_EQ(kinds->changed.PersistentListeners()[0].state, ListenerState::Off);

  json written = DataDocuments::ToJson(*root);
  // Only the fields of DocKinds are compared with the input, as the child's component was given
  // none to compare.
  EXPECT_EQ(written["components"][0]["fields"], fields) << written.dump(2);
  Result<GameObject*> again = DataDocuments::BuildObject(written);
  ASSERT_TRUE(again.Ok()) << again.ErrorMessage();
  // Building from the written document and writing again must change nothing, which covers names,
  // ids and the child as well.
  EXPECT_EQ(DataDocuments::ToJson(*again.Value()), written);
}

TEST_F(DataDocumentTest, ScenesShareOneIdSpaceAcrossRoots) {
  // Spawner refers to "lane", an id that a later root declares, so references can be resolved only
  // once all the roots are known.
  ASSERT_TRUE(DataDocuments::RegisterScene("DocScene", R"({"objects": [
      {"name": "Spawner", "components": [{"type": "DocNote", "fields": {"body": {"id": "lane"}}}]},
      {"name": "Lane", "id": "lane"}]})")
                  .Ok());
  SceneManager::LoadScene("DocScene");
  GameObject* spawner = FindObjectByName("Spawner");
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->GetComponent<DocNote>()->body.Get(), FindObjectByName("Lane"));
  EXPECT_EQ(spawner->GetComponent<DocNote>()->awakeCount, 1);

  // Text that does not parse is refused at registration and leaves no scene under that name.
  EXPECT_FALSE(DataDocuments::RegisterScene("DocBroken", "{\"objects\": [").Ok());
  EXPECT_FALSE(SceneManager::Exists("DocBroken"));
  // An unknown component type comes to light only when the scene is built, so registering it
  // succeeds and the load below reports the error.
  ASSERT_TRUE(
      DataDocuments::RegisterScene("DocFailing", R"({"objects": [{"components": [{"type": "Nope"}]}]})")
          .Ok());
  LogCapture log;
  SceneManager::LoadScene("DocFailing");
  EXPECT_TRUE(log.Contains("scene 'DocFailing': scene: ", LogLevel::kError));
  // The previous scene is gone even though the new one failed to build.
  EXPECT_EQ(FindObjectByName("Spawner"), nullptr);
}

// A note theme's document of more than a document can need is refused before it is read (a parse takes
// several times the text), with a line naming the file and the cap; one at the cap builds.
TEST_F(DataDocumentTest, ATemplateFilePastItsCapIsRefusedUnread) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder / "theme.json";
  // 4 shifted left by 20 is 4194304, the number of bytes the error message must name.
  constexpr size_t kCap = size_t{4} << 20;
  DataDocuments::RegisterTemplateFile("Prefabs/DocBigTheme", file);
  std::string text = kNoteTemplate;
  // Spaces after the closing brace are legal JSON, so the text grows to exactly the cap and still
  // describes the same template.
  text.resize(kCap, ' ');
  // The temporary stream closes at the end of the statement, so all bytes are in the file before
  // the next line reads it.
  std::ofstream(file) << text;
  EXPECT_NE(Templates::Load("Prefabs/DocBigTheme"), nullptr) << "at the cap";

  // Drops the template already built, so that the next Load goes back to the file.
  DataDocuments::ReleaseTemplate("Prefabs/DocBigTheme");
  // One more space makes 4194305 bytes, the smallest size past the cap.
  std::ofstream(file) << text << ' ';
  LogCapture log;
  EXPECT_EQ(Templates::Load("Prefabs/DocBigTheme"), nullptr);
  EXPECT_TRUE(log.Contains(file.string() + ": larger than its cap of 4194304 bytes", LogLevel::kError));
}

TEST_F(DataDocumentTest, AFailingTemplateLoadsAsNull) {
  // Text that does not parse and valid JSON that is not an object both fail here, at registration.
  // The unknown type below passes this step and fails when the template is loaded.
  EXPECT_FALSE(DataDocuments::RegisterTemplate("Prefabs/DocBroken", "{").Ok());
  EXPECT_FALSE(DataDocuments::RegisterTemplate("Prefabs/DocArray", "[]").Ok());
  ASSERT_TRUE(
      DataDocuments::RegisterTemplate("Prefabs/DocFailing", R"({"components": [{"type": "Nope"}]})").Ok());
  LogCapture log;
  EXPECT_EQ(Templates::Load("Prefabs/DocFailing"), nullptr);
  EXPECT_TRUE(log.Contains("template 'Prefabs/DocFailing': ", LogLevel::kError));
}

TEST_F(DataDocumentTest, ATemplateFileIsReadAtEachBuildNotAtItsRegistration) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder / "note.json";
  // The file does not exist yet. Registration only ties the name to the path, so the template
  // counts as existing while loading it still fails.
  DataDocuments::RegisterTemplateFile("Prefabs/DocFileNote", file);
  ASSERT_TRUE(Templates::Exists("Prefabs/DocFileNote"));
  {
    LogCapture log;
    EXPECT_EQ(Templates::Load("Prefabs/DocFileNote"), nullptr) << "no file yet";
    EXPECT_TRUE(log.Contains("template 'Prefabs/DocFileNote': ", LogLevel::kError));
  }

  // Opening the stream empties the file first, so each call replaces the text instead of adding to
  // it.
  const auto write = [&file](std::string_view text) { std::ofstream(file) << text; };
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"{", "malformed"}, {"[]", "not an object"}, {R"({"components": [{"type": "Nope"}]})", "unknown type"}};
  for (const auto& [text, why] : broken) {
    // Released before each new text, so no result of an earlier load can stand in for reading the
    // file again.
    DataDocuments::ReleaseTemplate("Prefabs/DocFileNote");
    write(text);
    LogCapture log;
    EXPECT_EQ(Templates::Load("Prefabs/DocFileNote"), nullptr) << why;
    EXPECT_TRUE(log.Contains("template 'Prefabs/DocFileNote': ", LogLevel::kError)) << why;
  }

  DataDocuments::ReleaseTemplate("Prefabs/DocFileNote");
  write(kNoteTemplate);
  // Earlier failures leave no mark: once the file holds a valid document, the same name builds.
  GameObject* built = Templates::Load("Prefabs/DocFileNote");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetComponent<DocNote>()->speed, 3);
  EXPECT_EQ(built->Tag(), "Note");
}

// Walks the document depth first and adds a pointer for each value, containers as well as leaves.
// {"position": [1, 2]} gives the root, /position, /position/0 and /position/1.
void CollectPointers(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (value.is_object())
    for (const auto& [key, child] : value.items()) CollectPointers(child, at / key, out);
  else if (value.is_array())
    for (size_t i = 0; i < value.size(); ++i) CollectPointers(value[i], at / i, out);
}

// Every value of a valid document replaced by each JSON kind: each build succeeds or fails cleanly.
TEST_F(DataDocumentTest, ValuesOfEveryKindInEveryPlaceNeverCrash) {
  const json good = Parse(kNoteTemplate);
  // One or more of each JSON kind, with values at the edges: 1e300 is beyond both int and float,
  // and the last entry is a well-formed reference that may land where no reference or another type
  // is expected.
  const json replacements[] = {nullptr,
                               0,
                               -1,
                               1e300,
                               "x",
                               "",
                               true,
                               json::array(),
                               json::object(),
                               json::array({1, "x"}),
                               json{{"id", "root"}}};
  std::vector<json::json_pointer> pointers;
  CollectPointers(good, json::json_pointer(), pointers);
  const size_t objectsBefore = world_->ObjectCount();
  LogCapture quiet;
  for (const json::json_pointer& pointer : pointers) {
    for (const json& replacement : replacements) {
      // Starts from the valid document each time, so exactly one value differs. The first pointer
      // is the root, which replaces the whole document.
      json mutated = good;
      mutated[pointer] = replacement;
      Result<GameObject*> built = DataDocuments::BuildObject(mutated);
      // A build that succeeds is removed at once, so the count below must match for good and bad
      // documents alike.
      if (built.Ok()) DestroyImmediate(built.Value());
      EXPECT_EQ(world_->ObjectCount(), objectsBefore) << pointer.to_string();
    }
  }
}

}  // namespace
}  // namespace engine
