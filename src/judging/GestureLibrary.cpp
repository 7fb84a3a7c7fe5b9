#include "judging/GestureLibrary.h"

#include <sstream>
#include <system_error>

#include "data/Const.h"
#include "judging/FileTools.h"
#include "judging/SolutionNumber.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Every `gesture` element, at any depth, in document order.
void CollectGestures(const pugi::xml_node& node, std::vector<pugi::xml_node>& found) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "gesture") found.push_back(child);
        CollectGestures(child, found);
    }
}

}  // namespace

GestureLibrary::GestureLibrary(std::string name, bool forceCopy) : libraryName(std::move(name)) {
    SetPaths(Const::GESTURES_V3_FOLDER, false);
    CopyToPersistentPath(forceCopy, false);
    GestureLibrary::LoadLibrary();
    if (library.empty()) engine::Log::Error(libraryName + " has 0 gestures");
}

GestureLibrary::GestureLibrary(std::string name, bool forceCopy, bool useV4Gesture)
    : libraryName(std::move(name)) {
    SetPaths(useV4Gesture ? Const::GESTURES_V4_FOLDER : Const::GESTURES_V3_FOLDER, useV4Gesture);
    CopyToPersistentPath(forceCopy, useV4Gesture);
}

bool GestureLibrary::IsSafeLibraryName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!IsAsciiAlnum(c) && c != '_' && c != '-') return false;
    return true;
}

void GestureLibrary::SetPaths(const char* folder, bool useV4Gesture) {
    libraryFilename = libraryName + ".xml";
    if (!IsSafeLibraryName(libraryName)) {
        // The name would reach a file path; the library behaves as if its file were missing.
        engine::Log::Error("Refused gesture library name \"" + libraryName +
                           "\": only letters, digits, \"_\" and \"-\" are allowed");
        m_available = false;
        return;
    }
    persistentLibraryParentPath = engine::Application::PersistentDataPath() / folder;
    persistentLibraryPath = persistentLibraryParentPath / libraryFilename;
    resourcesPath =
        useV4Gesture ? engine::Application::DataPath() / "Resources/Gestures_V4" / libraryFilename
                     : GetResourcesPath(libraryFilename);
}

std::filesystem::path GestureLibrary::GetResourcesPath(const std::string& fileName) {
    return engine::Application::DataPath() / (std::string("Resources/") + GestureFolderName()) /
           fileName;
}

void GestureLibrary::CopyToPersistentPath(bool forceCopy, bool useV4Gesture) {
    if (!m_available) return;
    std::error_code ec;
    std::filesystem::create_directories(persistentLibraryParentPath, ec);
    if (ec)
        engine::Log::Error("Could not create " + persistentLibraryParentPath.string() + ": " +
                           ec.message());
    if (FileTools::Exists(persistentLibraryPath) && !forceCopy) return;

    const std::string resource = useV4Gesture
                                     ? std::string("Gestures_V4/") + libraryName
                                     : std::string(GestureFolderName()) + "/" + libraryName;
    auto text = engine::Engine::Current().resources().LoadText(resource);
    if (!text) {
        engine::Log::Error("Load text asset: " + libraryName + " failed");
        m_available = false;
        return;
    }
    if (FileTools::Write(persistentLibraryPath, *text))
        engine::Log::Info("Gesture file written to " + persistentLibraryPath.string());
}

void GestureLibrary::LoadLibrary() {
    if (!m_available) return;
    std::string text = FileTools::Read(persistentLibraryPath).value_or("");
    if (text.empty()) {
        engine::Log::Error(libraryName + " gesture library at " + resourcesPath.string() +
                           " is empty");
        return;
    }
    ReadLibrary(text, false);
}

void GestureLibrary::ReadLibrary(const std::string& text, bool useV4Gesture) {
    library.clear();
    gestureLibrary.reset();
    const std::string file = persistentLibraryPath.string();

    pugi::xml_parse_result parsed = gestureLibrary.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!parsed) {
        engine::Log::Error("Gesture library " + file + " is not valid XML (" +
                           parsed.description() + " at offset " + std::to_string(parsed.offset) +
                           ")");
        gestureLibrary.reset();
        return;
    }

    std::vector<pugi::xml_node> elements;
    CollectGestures(gestureLibrary, elements);
    std::vector<Gesture> read;
    read.reserve(elements.size());
    for (std::size_t g = 0; g < elements.size(); ++g) {
        std::vector<engine::Vec2> points;
        int index = 0;
        for (pugi::xml_node node : elements[g].children()) {
            if (node.type() != pugi::node_element) continue;
            pugi::xml_attribute x = node.attribute("x");
            pugi::xml_attribute y = node.attribute("y");
            auto px = x ? ParseSolutionNumber(x.value()) : std::nullopt;
            auto py = y ? ParseSolutionNumber(y.value()) : std::nullopt;
            if (!px || !py) {
                engine::Log::Error("Gesture library " + file + ": point " + std::to_string(index) +
                                   " of gesture " + std::to_string(g) +
                                   " has no numeric x or y; the library is left empty");
                return;
            }
            points.push_back({*px, *py});
            ++index;
        }
        if (useV4Gesture)
            read.emplace_back(std::move(points), true);
        else
            read.emplace_back(std::move(points),
                              std::string(elements[g].attribute("name").value()));
    }
    library = std::move(read);
}

bool GestureLibrary::AddGesture(const Gesture& gesture) {
    pugi::xml_node root = gestureLibrary.document_element();
    if (!m_available || !root) {
        engine::Log::Error("Cannot add a gesture to library " + libraryName +
                           ": it has no readable file");
        return false;
    }
    pugi::xml_node element = root.append_child("gesture");
    element.append_attribute("name").set_value(gesture.Name.c_str());
    for (engine::Vec2 p : gesture.Points) {
        pugi::xml_node point = element.append_child("point");
        point.append_attribute("x").set_value(FormatSolutionNumber(p.x).c_str());
        point.append_attribute("y").set_value(FormatSolutionNumber(p.y).c_str());
    }
    std::ostringstream out;
    gestureLibrary.save(out, "", pugi::format_raw);
    if (!FileTools::Write(persistentLibraryPath, out.str())) {
        engine::Log::Error("Could not save gesture library " + persistentLibraryPath.string());
        root.remove_child(element);
        return false;
    }
    library.push_back(gesture);
    return true;
}
