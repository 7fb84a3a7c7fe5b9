#pragma once
// A picture's solution library: an XML file of `gesture` elements whose child nodes carry the
// points as `x` and `y` attributes. The packaged copy is read-only; the library copies it to
// the persistent data folder and reads that copy, which the recorders extend.
//
// The copy can never make a stage unwinnable: next to it, "<name>.xml.package" holds the hash
// of the packaged text it was made from, so a changed package replaces it while an author's
// additions to a copy of the current package are kept (even where the caller forces a fresh
// copy); a copy that does not read is copied again from the package; and when no copy can be
// written the packaged text is read directly. A recorded copy that has to give way to the
// package is first kept aside as "<name>.xml.authored".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "judging/Gesture.h"

class GestureLibrary {
public:
    // Beyond these a coordinate is damage: v4 points are world units of a picture 6 units
    // wide (the screen is 12.8 tall), v3 templates are normalised into a 250-unit square.
    static constexpr float MAX_V4_COORDINATE = 100;
    static constexpr float MAX_V3_COORDINATE = 2500;

    std::string libraryName;      // the picture name
    std::string libraryFilename;  // libraryName + ".xml"
    std::filesystem::path persistentLibraryParentPath;
    std::filesystem::path persistentLibraryPath;
    std::filesystem::path resourcesPath;  // the development source file
    pugi::xml_document gestureLibrary;
    std::vector<Gesture> library;

    // A library with no solution yet, started from the empty template's text. Its copy is
    // written with the first solution added, so opening a picture leaves no empty file behind.
    struct FromTemplate {
        std::string templateText;
    };

    // A v3 library of recorded, normalised templates.
    GestureLibrary(std::string libraryName, bool forceCopy);
    GestureLibrary(std::string libraryName, FromTemplate blank);
    virtual ~GestureLibrary() = default;
    GestureLibrary(const GestureLibrary&) = delete;
    GestureLibrary& operator=(const GestureLibrary&) = delete;

    const std::vector<Gesture>& Library() const { return library; }
    static const char* GestureFolderName() { return "Gestures_V3"; }
    static std::filesystem::path GetResourcesPath(const std::string& fileName);

    void CopyToPersistentPath(bool forceCopy, bool useV4Gesture);
    virtual void LoadLibrary();
    // Both append or replace a solution and rewrite the copy, which then counts as recorded.
    // False (logged, the library unchanged) when there is no readable file or no such solution.
    bool AddGesture(const Gesture& gesture);
    bool ReplaceGesture(std::size_t index, const Gesture& gesture);
    // Drops what was recorded: the copy goes back to the packaged file (or away, when there is
    // none) and the library starts again from the template, empty. False when the name was
    // refused or the template does not read.
    bool StartOver(const std::string& templateText);
    // The copy holds solutions recorded by the level maker.
    bool IsAuthored() const;

    // Whether there is anything to read for picture `name`: a packaged file or a copy.
    static bool Exists(const std::string& name, bool useV4Gesture);
    static std::filesystem::path PersistentPath(const std::string& name, bool useV4Gesture);

    // Picture names become file names: only letters, digits, "_" and "-" are let through.
    static bool IsSafeLibraryName(std::string_view name);

    // Parses a library's text into `document` and `solutions`, as reading a library does, but
    // without a library, a copy or a file: any thread may ask. Damage leaves both empty and is
    // returned as the rest of a sentence that starts with the file's name; empty when it read.
    static std::string ParseLibraryText(const std::string& text, bool useV4Gesture,
                                        pugi::xml_document& document,
                                        std::vector<Gesture>& solutions);

protected:
    // The v4 paths and copy; the derived library then runs its own reading.
    GestureLibrary(std::string libraryName, bool forceCopy, bool useV4Gesture);
    GestureLibrary(std::string libraryName, bool useV4Gesture, FromTemplate blank);

    // Reads the persistent copy (or the packaged text when no copy could be written); a copy
    // that does not read, or holds no solution where the package differs, is logged by name,
    // copied again from the package, and the package's text is read.
    void ReadCopyOrPackage(bool useV4Gesture);

    // ParseLibraryText into `gestureLibrary` and `library`. Damage is text that is not XML or
    // is nested too deep, or a point without a numeric x or y or far outside the picture.
    std::string ReadLibrary(const std::string& text, bool useV4Gesture);

    // False once the name was refused or the packaged file was missing: nothing to read.
    bool m_available = true;

private:
    void SetPaths(bool useV4Gesture);
    void LookUpPackage(bool useV4Gesture);
    bool BeginFromTemplate(const std::string& templateText);
    void WriteCopyFromPackage();
    // Moves a copy the level maker recorded into out of the package's way, saying why.
    void KeepAuthoredCopyAside(const std::string& reason);
    // Writes the document to the copy, marked as recorded.
    bool SaveRecorded();

    std::string m_packagedResource;
    std::optional<std::string> m_packaged;  // the packaged text, once looked up
    bool m_readPackaged = false;            // no copy could be written: read the package
};
