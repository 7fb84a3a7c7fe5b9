#pragma once
// A picture's solution library: an XML file of `gesture` elements whose child nodes carry the
// points as `x` and `y` attributes. The packaged copy is read-only; the library copies it to
// the persistent data folder and reads that copy, which the recorders extend.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "judging/Gesture.h"

class GestureLibrary {
public:
    std::string libraryName;      // the picture name
    std::string libraryFilename;  // libraryName + ".xml"
    std::filesystem::path persistentLibraryParentPath;
    std::filesystem::path persistentLibraryPath;
    std::filesystem::path resourcesPath;  // the development source file
    pugi::xml_document gestureLibrary;
    std::vector<Gesture> library;

    // A v3 library of recorded, normalised templates.
    GestureLibrary(std::string libraryName, bool forceCopy);
    virtual ~GestureLibrary() = default;
    GestureLibrary(const GestureLibrary&) = delete;
    GestureLibrary& operator=(const GestureLibrary&) = delete;

    const std::vector<Gesture>& Library() const { return library; }
    static const char* GestureFolderName() { return "Gestures_V3"; }
    static std::filesystem::path GetResourcesPath(const std::string& fileName);

    void CopyToPersistentPath(bool forceCopy, bool useV4Gesture);
    virtual void LoadLibrary();
    bool AddGesture(const Gesture& gesture);

    // Picture names become file names: only letters, digits, "_" and "-" are let through.
    static bool IsSafeLibraryName(std::string_view name);

protected:
    // The v4 paths and copy; the derived library then runs its own reading.
    GestureLibrary(std::string libraryName, bool forceCopy, bool useV4Gesture);

    // Parses the persistent copy into `gestureLibrary` and `library`. Any damage (not XML, a
    // point without a numeric x or y) leaves the library empty, with one error naming the file.
    void ReadLibrary(const std::string& text, bool useV4Gesture);

    // False once the name was refused or the packaged file was missing: nothing to read.
    bool m_available = true;

private:
    void SetPaths(const char* folder, bool useV4Gesture);
};
