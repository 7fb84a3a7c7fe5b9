/*
 * Turns a picture's solution file into gestures and keeps its editable copy in step with the
 * packaged text. Construction settles the paths first, then picks or writes the copy, then parses
 * it; the v4 constructors leave parsing to the derived class. A small record next to the copy,
 * holding a package hash and a recorded mark, decides whether that copy is kept, replaced or moved
 * aside. The XML document and the gesture vector describe the same solutions in the same order, so
 * an edit changes the document, saves it, and touches the vector only once the save has succeeded.
 */
#include "judging/GestureLibrary.h"

#include <cmath>
#include <sstream>
#include <system_error>

#include "data/Const.h"
#include "judging/FileTools.h"
#include "judging/SolutionNumber.h"
#include "platform/engine/Application.h"
#include "platform/engine/BoundedXml.h"
#include "platform/engine/DiskSpace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Compares plain ranges instead of calling std::isalnum, whose answer depends on the locale and
// which is undefined for negative char values. The bytes of an accented UTF-8 letter therefore
// fail.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Every `gesture` element, at any depth, in document order. The reader refuses documents
// nested deeper than engine::MAX_NESTING_DEPTH, so the recursion stays shallow.
void CollectGestures(const pugi::xml_node& node, std::vector<pugi::xml_node>& found) {
    // A parent is pushed before its descendants. ParseLibraryText and ReplaceGesture both number
    // solutions by this walk, so changing its order would make an index point at another element.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "gesture") found.push_back(child);
        CollectGestures(child, found);
    }
}

}  // namespace

GestureLibrary::GestureLibrary(std::string name, bool forceCopy) : libraryName(std::move(name)) {
    SetPaths(false);
    CopyToPersistentPath(forceCopy, false);
    // Virtual dispatch does not reach a derived override during base construction; the qualified
    // name makes plain that the v3 reading runs here.
    GestureLibrary::LoadLibrary();
    if (library.empty()) engine::Log::Error(libraryName + " has 0 gestures");
}

GestureLibrary::GestureLibrary(std::string name, bool forceCopy, bool useV4Gesture)
    : libraryName(std::move(name)) {
    // LoadLibrary is not called here, because from this constructor it would run the base version,
    // which parses as v3.
    SetPaths(useV4Gesture);
    CopyToPersistentPath(forceCopy, useV4Gesture);
}

GestureLibrary::GestureLibrary(std::string name, FromTemplate blank)
    : GestureLibrary(std::move(name), false, std::move(blank)) {}

GestureLibrary::GestureLibrary(std::string name, bool useV4Gesture, FromTemplate blank)
    : libraryName(std::move(name)) {
    SetPaths(useV4Gesture);
    if (!m_available) return;
    // A recording made from here is kept while the package (if any) stays as it is now.
    LookUpPackage(useV4Gesture);
    // Only memory changes here: a copy already on disk stays as it is until the first successful
    // save overwrites it.
    BeginFromTemplate(blank.templateText);
}

bool GestureLibrary::IsSafeLibraryName(std::string_view name) {
    if (name.empty()) return false;
    // Dots and slashes fail as well, so a name like "../cat" cannot lead out of the gesture
    // folder.
    for (char c : name)
        if (!IsAsciiAlnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Does not check the name itself; Exists and SetPaths test it with IsSafeLibraryName before they
// call this.
std::filesystem::path GestureLibrary::PersistentPath(const std::string& name, bool useV4Gesture) {
    return engine::Application::PersistentDataPath() /
           (useV4Gesture ? Const::GESTURES_V4_FOLDER : Const::GESTURES_V3_FOLDER) / (name + ".xml");
}

bool GestureLibrary::Exists(const std::string& name, bool useV4Gesture) {
    if (!IsSafeLibraryName(name)) return false;
    const std::string resource =
        std::string(useV4Gesture ? Const::GESTURES_V4_FOLDER : Const::GESTURES_V3_FOLDER) + "/" +
        name;
    // The copy is tested first, so the package is loaded only when there is none. Neither text is
    // parsed: a damaged file still counts as existing.
    return FileTools::Exists(PersistentPath(name, useV4Gesture)) ||
           engine::Engine::Current().resources().LoadText(resource).has_value();
}

void GestureLibrary::SetPaths(bool useV4Gesture) {
    libraryFilename = libraryName + ".xml";
    if (!IsSafeLibraryName(libraryName)) {
        // The name would reach a file path; the library behaves as if its file were missing.
        engine::Log::Error("Refused gesture library name \"" + libraryName +
                           "\": only letters, digits, \"_\" and \"-\" are allowed");
        // Returning here leaves persistentLibraryPath empty, and that is how IsAuthored and
        // StartOver recognise a refused name. m_available alone would not tell them, since it also
        // turns false when a package is missing.
        m_available = false;
        return;
    }
    persistentLibraryPath = PersistentPath(libraryName, useV4Gesture);
    persistentLibraryParentPath = persistentLibraryPath.parent_path();
    resourcesPath =
        useV4Gesture ? engine::Application::DataPath() / "Resources/Gestures_V4" / libraryFilename
                     : GetResourcesPath(libraryFilename);
}

std::filesystem::path GestureLibrary::GetResourcesPath(const std::string& fileName) {
    return engine::Application::DataPath() / (std::string("Resources/") + GestureFolderName()) /
           fileName;
}

void GestureLibrary::LookUpPackage(bool useV4Gesture) {
    m_packagedResource = useV4Gesture ? std::string("Gestures_V4/") + libraryName
                                      : std::string(GestureFolderName()) + "/" + libraryName;
    // Holds the text for the life of the library: the hash comparison, the rewritten copy and the
    // fallback reading all use this one string. It is nullopt when there is no package.
    m_packaged = engine::Engine::Current().resources().LoadText(m_packagedResource);
}

void GestureLibrary::CopyToPersistentPath(bool forceCopy, bool useV4Gesture) {
    if (!m_available) return;
    std::error_code ec;
    std::filesystem::create_directories(persistentLibraryParentPath, ec);
    // Not fatal: if the folder is really unusable, the later write fails and the packaged text is
    // read instead.
    if (ec)
        engine::Log::Error("Could not create " + persistentLibraryParentPath.string() + ": " +
                           ec.message());
    const bool copyExists = FileTools::Exists(persistentLibraryPath);
    // A record whose copy is gone is ignored, so a leftover record cannot pass for a recording.
    const std::optional<FileTools::CopyRecord> record =
        copyExists ? FileTools::ReadCopyRecord(persistentLibraryPath) : std::nullopt;
    // What the level maker recorded is kept even where a fresh copy is asked for: pressing
    // Play in the level maker must try the recording, not the package.
    const bool authored = record && record->authored;
    LookUpPackage(useV4Gesture);
    if (!m_packaged) {
        // A copy without a packaged file is an author's new picture: it stays as it is.
        if (copyExists && (!forceCopy || authored)) return;
        // Reached when there is no copy, or when a fresh one was demanded and the existing one is
        // not marked as recorded. That copy stays on disk, but m_available keeps it from being
        // read.
        engine::Log::Error("Load text asset: " + libraryName + " failed");
        m_available = false;
        return;
    }
    // A copy made from this very package is kept (the recorders add to it), unless forced; a
    // copy made from another version of the package, or of unknown origin, is replaced.
    if (record && record->packageHash == FileTools::ContentHash(*m_packaged)) {
        if (!forceCopy || authored) return;
        // Forced and not recorded: the write is skipped if the copy already matches the package.
        // An unreadable copy gives nullopt, which differs from the text, and is rewritten.
        if (FileTools::Read(persistentLibraryPath) == m_packaged) return;
    } else if (authored) {
        // Has to come before the write below, which reuses the same path. Copies without the
        // recorded mark are simply overwritten.
        KeepAuthoredCopyAside("its packaged file has changed since");
    }
    WriteCopyFromPackage();
}

void GestureLibrary::KeepAuthoredCopyAside(const std::string& reason) {
    // The suffix goes after the whole name, so "cat.xml" becomes "cat.xml.authored". There is one
    // such file per library: a later rename replaces the earlier one.
    const std::filesystem::path aside = persistentLibraryPath.string() + ".authored";
    std::error_code ec;
    std::filesystem::rename(persistentLibraryPath, aside, ec);
    if (ec) {
        engine::Log::Error("Gesture library " + persistentLibraryPath.string() +
                           " was recorded in the level maker, but " + reason +
                           "; it could not be kept aside: " + ec.message());
        return;
    }
    engine::Log::Warning("Gesture library " + persistentLibraryPath.string() +
                         " was recorded in the level maker, but " + reason +
                         "; the recording is kept as " + aside.string());
}

// Needs m_packaged to hold text, since it is dereferenced unchecked; each caller tests that first.
// A failure is not returned but leaves m_readPackaged set, which sends ReadCopyOrPackage to the
// text in memory.
void GestureLibrary::WriteCopyFromPackage() {
    // A copy is only a convenience, the player's progress is not: on a nearly full disk the
    // package is read in place rather than leave the preferences no room.
    if (!engine::LeavesProgressReserve(persistentLibraryParentPath, m_packaged->size())) {
        engine::Log::Warning("Gesture library " + persistentLibraryPath.string() +
                             " not copied: the disk is nearly full; the packaged " +
                             m_packagedResource + " is read instead");
        m_readPackaged = true;
        return;
    }
    if (!FileTools::Write(persistentLibraryPath, *m_packaged)) {
        engine::Log::Error("Gesture library " + persistentLibraryPath.string() +
                           " could not be written; the packaged " + m_packagedResource +
                           " is read instead");
        m_readPackaged = true;
        return;
    }
    engine::Log::Info("Gesture file written to " + persistentLibraryPath.string());
    // Written after the copy: a crash in between only makes the next start copy again.
    FileTools::WriteCopyRecord(persistentLibraryPath, {FileTools::ContentHash(*m_packaged)});
}

void GestureLibrary::LoadLibrary() {
    ReadCopyOrPackage(false);
}

// Makes at most two attempts: the chosen text, then the package if that could do better. An empty
// `problem` means the text parsed, which still allows zero solutions.
void GestureLibrary::ReadCopyOrPackage(bool useV4Gesture) {
    if (!m_available) return;
    const std::string copy = persistentLibraryPath.string();
    std::string problem;
    std::optional<std::string> text =
        m_readPackaged ? m_packaged : FileTools::Read(persistentLibraryPath, &problem);
    if (!useV4Gesture && text && text->empty())
        engine::Log::Error(libraryName + " gesture library at " + resourcesPath.string() +
                           " is empty");
    problem = text ? ReadLibrary(*text, useV4Gesture) : "does not read (" + problem + ")";
    if (problem.empty() && !library.empty()) return;

    const std::string source = m_readPackaged ? "packaged " + m_packagedResource : copy;
    // Nothing better to read: the package is missing, already read, or what the copy holds.
    if (m_readPackaged || !m_packaged || text == m_packaged) {
        if (!problem.empty())
            engine::Log::Error("Gesture library " + source + " " + problem +
                               "; the library is left empty");
        return;
    }
    const std::string damage = problem.empty() ? "holds no solution" : problem;
    // The reason completes a sentence in the log, for example "but it has no point in gesture 2".
    // The recording must be moved before WriteCopyFromPackage takes its path.
    if (IsAuthored()) KeepAuthoredCopyAside("it " + damage);
    engine::Log::Error("Gesture library " + copy + " " + damage +
                       "; copying it again from the package");
    WriteCopyFromPackage();
    // Parses the text in memory rather than the new file, so the result is the same if the copy
    // could not be written.
    problem = ReadLibrary(*m_packaged, useV4Gesture);
    if (!problem.empty())
        engine::Log::Error("Gesture library packaged " + m_packagedResource + " " + problem +
                           "; the library is left empty");
}

std::string GestureLibrary::ParseLibraryText(const std::string& text, bool useV4Gesture,
                                             pugi::xml_document& document,
                                             std::vector<Gesture>& solutions) {
    // Cleared up front so that every error return below leaves it empty; it is filled only at the
    // very end.
    solutions.clear();
    // parse_default drops the XML declaration; keeping it as a node lets a later save write the
    // file's own declaration back.
    if (std::string error =
            engine::LoadXml(document, text, pugi::parse_default | pugi::parse_declaration);
        !error.empty())
        return "is " + error;

    // Far outside the picture a coordinate can only be damage, and the judges' walks along
    // the path grow with its length.
    const float limit = useV4Gesture ? MAX_V4_COORDINATE : MAX_V3_COORDINATE;
    std::vector<pugi::xml_node> elements;
    CollectGestures(document, elements);
    std::vector<Gesture> read;
    read.reserve(elements.size());
    for (std::size_t g = 0; g < elements.size(); ++g) {
        std::vector<engine::Vec2> points;
        int index = 0;
        for (pugi::xml_node node : elements[g].children()) {
            // Any element child is taken as a point, whatever its tag. Text and comments are
            // skipped and not counted, so `index` in a message counts elements from 0.
            if (node.type() != pugi::node_element) continue;
            // A missing attribute reads as "", which is no number.
            const auto px = ParseSolutionNumber(node.attribute("x").value());
            const auto py = ParseSolutionNumber(node.attribute("y").value());
            const auto where = [&] {
                return "point " + std::to_string(index) + " of gesture " + std::to_string(g);
            };
            if (!px || !py) {
                // One bad point refuses the whole library. The reset invalidates the node handles
                // in `elements`, so the messages are built from indexes and copied values alone.
                document.reset();
                return "has no numeric x or y at " + where();
            }
            const engine::Vec2 point{*px, *py};
            // The limit itself is allowed: in v4 an x of 100 or -100 passes, while 101 is refused.
            if (std::fabs(point.x) > limit || std::fabs(point.y) > limit) {
                document.reset();
                return "has " + where() + " at (" + FormatSolutionNumber(point.x) + ", " +
                       FormatSolutionNumber(point.y) + "), outside ±" + FormatSolutionNumber(limit);
            }
            points.push_back(point);
            ++index;
        }
        // A solution without points cannot be drawn: the stage would stay unwinnable.
        if (points.empty()) {
            document.reset();
            return "has no point in gesture " + std::to_string(g);
        }
        // The `name` attribute is carried over for v3 only. Both constructors process the points,
        // so a gesture's Points can differ from the numbers kept in the document.
        if (useV4Gesture)
            read.emplace_back(std::move(points), true);
        else
            read.emplace_back(std::move(points),
                              std::string(elements[g].attribute("name").value()));
    }
    // Filled in one step after the last gesture passed: damage in gesture 3 does not leave
    // gestures 0 to 2 behind.
    solutions = std::move(read);
    return {};
}

std::string GestureLibrary::ReadLibrary(const std::string& text, bool useV4Gesture) {
    return ParseLibraryText(text, useV4Gesture, gestureLibrary, library);
}

namespace {

// Expects a fresh element, as it only appends. Numbers go through FormatSolutionNumber, the
// counterpart of the ParseSolutionNumber used when reading.
void WritePoints(pugi::xml_node element, const Gesture& gesture) {
    element.append_attribute("name").set_value(gesture.Name.c_str());
    for (engine::Vec2 p : gesture.Points) {
        pugi::xml_node point = element.append_child("point");
        point.append_attribute("x").set_value(FormatSolutionNumber(p.x).c_str());
        point.append_attribute("y").set_value(FormatSolutionNumber(p.y).c_str());
    }
}

}  // namespace

bool GestureLibrary::AddGesture(const Gesture& gesture) {
    // The handle is null if the document was reset after damage, so nothing is added to a file
    // that did not parse.
    pugi::xml_node root = gestureLibrary.document_element();
    if (!m_available || !root) {
        engine::Log::Error("Cannot add a gesture to library " + libraryName +
                           ": it has no readable file");
        return false;
    }
    // Appended last under the root, it is also last in document order and matches the push_back
    // below.
    pugi::xml_node element = root.append_child("gesture");
    WritePoints(element, gesture);
    if (!SaveRecorded()) {
        // Takes the element out again; otherwise the next save would write a solution the vector
        // does not have.
        root.remove_child(element);
        return false;
    }
    library.push_back(gesture);
    return true;
}

bool GestureLibrary::ReplaceGesture(std::size_t index, const Gesture& gesture) {
    std::vector<pugi::xml_node> elements;
    CollectGestures(gestureLibrary, elements);
    if (!m_available || index >= elements.size() || index >= library.size()) {
        engine::Log::Error("Cannot replace gesture " + std::to_string(index) + " of library " +
                           libraryName + ": it has " + std::to_string(library.size()));
        return false;
    }
    pugi::xml_document before;
    // A full copy is needed for undoing, because remove_child destroys the old element and its
    // points.
    before.reset(gestureLibrary);
    // The new element goes where the old one stood, so the solution keeps its place.
    pugi::xml_node old = elements[index];
    // Inserts through the old element's own parent, since gestures are collected at any depth and
    // need not sit directly under the root.
    pugi::xml_node element = old.parent().insert_child_before("gesture", old);
    WritePoints(element, gesture);
    old.parent().remove_child(old);
    if (!SaveRecorded()) {
        // Rebuilds the document and so invalidates `elements`, `old` and `element`; none may be
        // used after this.
        gestureLibrary.reset(before);
        return false;
    }
    library[index] = gesture;
    return true;
}

bool GestureLibrary::SaveRecorded() {
    std::ostringstream out;
    gestureLibrary.save(out, "", pugi::format_raw);
    if (!FileTools::Write(persistentLibraryPath, out.str())) {
        engine::Log::Error("Could not save gesture library " + persistentLibraryPath.string());
        return false;
    }
    // The copy on disk is now newer than the package, so a later read has to use it even if an
    // earlier copy attempt had failed.
    m_readPackaged = false;
    // Ties the recording to the package as it was looked up: while the hash still matches at the
    // next start, CopyToPersistentPath keeps the copy, even when forced. Without a package the
    // hash is empty.
    FileTools::WriteCopyRecord(persistentLibraryPath,
                               {m_packaged ? FileTools::ContentHash(*m_packaged) : "", true});
    return true;
}

bool GestureLibrary::IsAuthored() const {
    if (persistentLibraryPath.empty()) return false;
    const auto record = FileTools::ReadCopyRecord(persistentLibraryPath);
    // The copy is checked too, because a record can outlive it: KeepAuthoredCopyAside moves only
    // the copy, and no new one may have been written since.
    return record && record->authored && FileTools::Exists(persistentLibraryPath);
}

bool GestureLibrary::BeginFromTemplate(const std::string& templateText) {
    library.clear();
    // A template that parses but has no element, such as a lone declaration, is refused as well,
    // since AddGesture needs a root to append to.
    if (std::string error = engine::LoadXml(gestureLibrary, templateText,
                                            pugi::parse_default | pugi::parse_declaration);
        !error.empty() || !gestureLibrary.document_element()) {
        engine::Log::Error(
            "The empty gesture library template " +
            (error.empty() ? std::string("has no document element") : "is " + error));
        gestureLibrary.reset();
        m_available = false;
        return false;
    }
    // Also lifts the unavailable state left by a missing package, so a new picture can be
    // recorded. Callers must have ruled out a refused name before this.
    m_available = true;
    return true;
}

bool GestureLibrary::StartOver(const std::string& templateText) {
    if (persistentLibraryPath.empty()) return false;  // the name was refused
    if (m_packaged) {
        // Also replaces the record, so a successful copy no longer counts as recorded. The library
        // in memory still starts empty, and the first gesture saved overwrites this copy with the
        // template plus that gesture.
        WriteCopyFromPackage();
    } else {
        std::error_code ec;
        std::filesystem::remove(persistentLibraryPath, ec);
        // The record goes with its copy. The error code is ignored; a file that is already absent
        // is no error for remove.
        std::filesystem::remove(FileTools::CopyRecordPath(persistentLibraryPath), ec);
    }
    return BeginFromTemplate(templateText);
}
