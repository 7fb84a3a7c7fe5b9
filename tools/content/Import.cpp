/*
 * Takes judging data recorded in a data folder into the content sources and the shipped assets,
 * and applies the kept data again on demand. RunImport collects solution files and journalled
 * columns into one Authored map, merges it over the authored file, writes the touched pictures
 * into the assets and then saves the merged file. ApplyAuthored goes from the authored file
 * straight to the assets. Both end in ApplyToAssets, which needs a PictureData row to exist for
 * each picture. Helpers report trouble by throwing Failure, which the two entry points turn into a
 * message and exit code 1.
 */
#include "Import.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "SolutionFiles.h"
#include "authoring/AuthoringJournal.h"
#include "data/Const.h"
#include "data/DrawDotData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"
#include "judging/FileTools.h"
#include "judging/Gesture.h"
#include "judging/GestureLibrary.h"
#include "judging/SolutionNumber.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/BoundedRead.h"
#include "platform/engine/BoundedXml.h"

namespace content {

namespace {

namespace fs = std::filesystem;
using Point = std::array<double, 2>;
using Path = std::vector<Point>;

// A dot path is written through this type too, with an empty name.
struct Template {
    std::string name;
    Path points;
};

// One picture's authored data: the PictureData columns the author set, and the solution
// libraries recorded (each kind only when one was).
struct AuthoredPicture {
    // Values stay JSON, since the columns differ in type; SetColumn converts them when they reach
    // a row.
    std::map<std::string, nlohmann::json> columns;
    std::optional<std::vector<Path>> dotPaths;       // Gestures_V4
    std::optional<std::vector<Template>> templates;  // Gestures_V3
};
using Authored = std::map<std::string, AuthoredPicture>;

constexpr std::size_t MAX_AUTHORED_BYTES = 64 * 1024 * 1024;

// Not derived from std::exception, and the SQLite catch blocks below do not match it, so a Failure
// thrown inside them reaches the entry point with its own text.
struct Failure {
    std::string what;
};

// ---- PictureData columns by name

template <class Each>
void ForColumn(PictureData& row, const std::string& name, Each each) {
    // Compares name with each column of the tuple and calls each on the field that matches. The
    // fields differ in type, so each has to be a generic callable. A name that matches no column
    // calls nothing.
    std::apply(
        [&](const auto&... column) {
            ((column.name == name ? each(row.*(column.field)) : void()), ...);
        },
        PictureData::Columns());
}

nlohmann::json GetColumn(PictureData row, const std::string& name) {
    // Stays null when no column has this name.
    nlohmann::json value;
    ForColumn(row, name, [&](const auto& field) {
        // A float as its shortest text, not as the double nearest to it.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, float>)
            value = std::stod(FormatSolutionNumber(field));
        else
            value = field;
    });
    return value;
}

// False when the value is of the wrong kind for the column.
bool SetColumn(PictureData& row, const std::string& name, const nlohmann::json& value) {
    // Becomes true when a value is stored. An unknown name leaves it false, and so does a column
    // that is neither bool nor number, as no branch below takes one.
    bool set = false;
    ForColumn(row, name, [&](auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool>) {
            if (value.is_boolean()) field = value.get<bool>(), set = true;
        } else if constexpr (std::is_arithmetic_v<Field>) {
            // Covers the integer columns as well as the floats; the cast drops a fraction, so 2.7
            // becomes 2 in an integer column.
            if (value.is_number() && std::isfinite(value.get<double>()))
                field = static_cast<Field>(value.get<double>()), set = true;
        }
    });
    return set;
}

// ---- solution files

// Coordinates as the files write them, so authored.json and the files agree to the digit.
double Rounded(float value) {
    // Goes through the written text and back, so the double is the one that reading the file's
    // digits would give.
    return std::stod(CoordinateText(value));
}

// The gesture elements of a solution copy, or the reason it cannot be shipped.
std::vector<std::pair<std::string, Path>> ReadSolutionCopy(const fs::path& file, bool v4) {
    std::string error;
    const auto text = FileTools::Read(file, &error);
    if (!text) throw Failure{file.string() + " does not read: " + error};
    pugi::xml_document doc;
    if (std::string bad = engine::LoadXml(doc, *text); !bad.empty())
        throw Failure{file.string() + " is " + bad};
    // The two kinds of solution have their own coordinate limits; v4 must therefore match the
    // folder the file came from.
    const float limit = v4 ? GestureLibrary::MAX_V4_COORDINATE : GestureLibrary::MAX_V3_COORDINATE;
    std::vector<std::pair<std::string, Path>> gestures;
    // Searches at any depth, so the name of the root element does not matter here.
    for (pugi::xpath_node found : doc.select_nodes("//gesture")) {
        Path points;
        for (pugi::xml_node point : found.node().children()) {
            // Comments and text between the points are nodes too and must not count as points.
            if (point.type() != pugi::node_element) continue;
            const auto x = ParseSolutionNumber(point.attribute("x").value());
            const auto y = ParseSolutionNumber(point.attribute("y").value());
            if (!x || !y || std::fabs(*x) > limit || std::fabs(*y) > limit)
                throw Failure{file.string() + " has a point that is no coordinate of a picture"};
            points.push_back({Rounded(*x), Rounded(*y)});
        }
        // A solution is refused unless it has exactly the number of points of a Gesture; it is not
        // resampled here.
        if (points.size() != static_cast<std::size_t>(Gesture::NUMBER_OF_POINTS))
            throw Failure{file.string() + " has a solution of " + std::to_string(points.size()) +
                          " points, not " + std::to_string(Gesture::NUMBER_OF_POINTS)};
        gestures.emplace_back(found.node().attribute("name").value(), std::move(points));
    }
    if (gestures.empty()) throw Failure{file.string() + " holds no solution"};
    return gestures;
}

// The copies in DATA_DIR the level maker recorded into, by picture.
void ReadRecordedSolutions(const fs::path& dataDir, Authored& into) {
    // Both kinds go into the same map entry, so a picture recorded in both folders ends up with
    // dotPaths and templates together.
    for (const bool v4 : {true, false}) {
        const fs::path folder =
            dataDir / (v4 ? Const::GESTURES_V4_FOLDER : Const::GESTURES_V3_FOLDER);
        std::error_code ec;
        // A data folder without one of the two kinds is normal and is passed over.
        if (!fs::is_directory(folder, ec)) continue;
        // Directory order is unspecified; the set sorts the files, so runs over the same folder
        // take them in the same order.
        std::set<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".xml") files.insert(entry.path());
        for (const fs::path& file : files) {
            const auto record = FileTools::ReadCopyRecord(file);
            // Copies without a record, or whose record does not say authored, are skipped without
            // a message.
            if (!record || !record->authored) continue;
            const std::string name = file.stem().string();
            // The name becomes a file name again in ApplyToAssets, so it is checked before
            // anything is stored under it.
            if (!GestureLibrary::IsSafeLibraryName(name))
                throw Failure{file.string() + " is named as no picture can be"};
            AuthoredPicture& picture = into[name];
            auto gestures = ReadSolutionCopy(file, v4);
            if (v4) {
                // Having a value, even an empty list, marks this kind as recorded. The gesture
                // names are dropped, as dot paths carry none.
                picture.dotPaths.emplace();
                for (auto& [n, points] : gestures) picture.dotPaths->push_back(std::move(points));
            } else {
                picture.templates.emplace();
                // A template without a name takes the picture's name.
                for (auto& [n, points] : gestures)
                    picture.templates->push_back({n.empty() ? name : n, std::move(points)});
            }
        }
    }
}

// The columns level_maker.json names, with their values in DATA_DIR's database.
void ReadRecordedColumns(const fs::path& dataDir, Authored& into) {
    std::string error;
    const auto journal = AuthoringJournal::Read(dataDir, error);
    if (!journal) throw Failure{error};
    // Returns before the database is opened, so a folder with no recorded columns needs no
    // simpledata.bytes.
    if (journal->empty()) return;
    const fs::path file = dataDir / "simpledata.bytes";
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        for (const auto& [name, columns] : *journal) {
            const auto row = RecordMapper::FindFirst(db, &PictureData::name, name);
            if (!row)
                throw Failure{file.string() + " has no PictureData row " + name +
                              ", which level_maker.json names"};
            // The rectangle is placed by its centre, so a negative size (dragged up or left)
            // spans the same area as its opposite, which is what the shipped content holds.
            PictureData shipped = *row;
            // Applies to pictures that do not use v4: a width of -120 is stored as 120. The change
            // is made on a copy, and the database is open read-only.
            if (!shipped.use_v4) {
                shipped.bound_width = std::fabs(shipped.bound_width);
                shipped.bound_height = std::fabs(shipped.bound_height);
            }
            // Adds to the entry ReadRecordedSolutions may have made. A journal entry that lists no
            // columns creates none, because the map is touched inside the loop.
            for (const std::string& column : columns)
                into[name].columns[column] = GetColumn(shipped, column);
        }
    } catch (const SQLite::Exception& e) {
        throw Failure{file.string() + " cannot be read: " + e.what()};
    }
}

// ---- authored.json

nlohmann::json PathJson(const Path& path) {
    // Starts as an array so that a path without points is written as [] and not as null. Each
    // point becomes a two-element list.
    nlohmann::json points = nlohmann::json::array();
    for (const Point& p : path) points.push_back({p[0], p[1]});
    return points;
}

// Reads what PathJson writes. where names the file and picture and is used for the messages alone.
Path PathOf(const nlohmann::json& points, const std::string& where) {
    if (!points.is_array()) throw Failure{where + " is no list of points"};
    Path path;
    for (const auto& p : points) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw Failure{where + " has a point that is not [x, y]"};
        path.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return path;
}

Authored ReadAuthored(const fs::path& file) {
    engine::FileRead read = engine::ReadRegularFile(file, MAX_AUTHORED_BYTES);
    if (!read.text) {
        // No authored file yet means nothing kept so far, as on a first import. Other read errors
        // stop the run, or the file would later be replaced without its old entries.
        if (read.missing) return {};
        throw Failure{read.error};
    }
    std::string error;
    const auto doc = engine::ParseJson(*read.text, error);
    if (!doc) throw Failure{file.string() + " is not JSON: " + error};
    if (!doc->is_object() || !doc->contains("pictures") || !(*doc)["pictures"].is_object())
        throw Failure{file.string() + " has no \"pictures\" object"};
    Authored authored;
    for (const auto& [name, entry] : (*doc)["pictures"].items()) {
        const std::string where = file.string() + ": " + name;
        if (!GestureLibrary::IsSafeLibraryName(name) || !entry.is_object())
            throw Failure{where + " is no picture entry"};
        AuthoredPicture& picture = authored[name];
        if (entry.contains("columns")) {
            if (!entry["columns"].is_object()) throw Failure{where + ": columns is no object"};
            for (const auto& [column, value] : entry["columns"].items()) {
                // The value is tried on a throwaway row. ApplyToAssets ignores the result of
                // SetColumn and relies on this check having been made.
                PictureData probe;
                if (!AuthoringJournal::IsPictureColumn(column) || !SetColumn(probe, column, value))
                    throw Failure{where + ": " + column + " is no PictureData value"};
                picture.columns[column] = value;
            }
        }
        // A key that is present with an empty list still sets the optional, which ApplyToAssets
        // treats differently from an absent key.
        if (entry.contains("dot_paths")) {
            picture.dotPaths.emplace();
            for (const auto& path : entry["dot_paths"])
                picture.dotPaths->push_back(PathOf(path, where));
        }
        if (entry.contains("templates")) {
            picture.templates.emplace();
            for (const auto& t : entry["templates"]) {
                if (!t.is_object() || !t.contains("name") || !t["name"].is_string())
                    throw Failure{where + " has a template without a name"};
                // Missing points become a JSON null, which PathOf refuses as no list of points.
                picture.templates->push_back({t["name"].get<std::string>(),
                                              PathOf(t.value("points", nlohmann::json()), where)});
            }
        }
    }
    return authored;
}

// One line per path, so a diff of the file shows which solution changed.
std::string AuthoredText(const Authored& authored) {
    // Put together by hand to control the line breaks, while names and values go through dump()
    // for their quoting. The maps are sorted, so the same data gives the same text.
    std::string out =
        "{\n  \"_note\": \"Judging data recorded in the level maker and taken in with "
        "`quillora_content import`; `build` applies it over the planned content. Points are "
        "world units of the unlifted picture (dot paths) or normalised template points.\",\n"
        "  \"pictures\": {";
    bool firstPicture = true;
    for (const auto& [name, picture] : authored) {
        out += std::string(firstPicture ? "" : ",") + "\n    " + nlohmann::json(name).dump() +
               ": {\n      \"columns\": ";
        firstPicture = false;
        // Written even when no column is recorded, then as {}.
        nlohmann::json columns = nlohmann::json::object();
        for (const auto& [column, value] : picture.columns) columns[column] = value;
        out += columns.dump();
        if (picture.dotPaths) {
            out += ",\n      \"dot_paths\": [";
            for (std::size_t i = 0; i < picture.dotPaths->size(); ++i)
                out += std::string(i ? "," : "") + "\n        " +
                       PathJson((*picture.dotPaths)[i]).dump();
            out += "\n      ]";
        }
        if (picture.templates) {
            out += ",\n      \"templates\": [";
            for (std::size_t i = 0; i < picture.templates->size(); ++i) {
                const Template& t = (*picture.templates)[i];
                out += std::string(i ? "," : "") +
                       "\n        {\"name\": " + nlohmann::json(t.name).dump() +
                       ", \"points\": " + PathJson(t.points).dump() + "}";
            }
            out += "\n      ]";
        }
        out += "\n    }";
    }
    return out + "\n  }\n}\n";
}

// ---- the assets

bool WriteLibrary(const fs::path& file, const std::vector<Template>& gestures) {
    // Writes one solution library, for dot paths and templates alike. Failure is reported by
    // throwing, so the return value is true whenever there is one.
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node library = doc.append_child(LIBRARY_ELEMENT);
    for (const Template& t : gestures) {
        pugi::xml_node gesture = library.append_child("gesture");
        gesture.append_attribute("name") = t.name.c_str();
        for (const Point& p : t.points) {
            pugi::xml_node point = gesture.append_child("point");
            // pugixml copies the text, so the temporary string may go at the end of the line.
            point.append_attribute("x") = CoordinateText(p[0]).c_str();
            point.append_attribute("y") = CoordinateText(p[1]).c_str();
        }
    }
    // The document is built in memory first and then handed over whole, so the library file is not
    // written piece by piece.
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string error = engine::WriteFileAtomically(file, text.str());
    if (!error.empty()) throw Failure{"cannot write " + file.string() + ": " + error};
    return true;
}

void ReplaceDots(SQLite::Database& db, int stage, const Path* path) {
    // The stage's old dots go first in either case; a null path therefore just clears the stage.
    SQLite::Statement remove(db, "DELETE FROM " + RecordMapper::Quote(DrawDotData::TABLE) +
                                     " WHERE " + RecordMapper::Quote("stage_id") + " = ?");
    remove.bind(1, stage);
    remove.exec();
    if (!path) return;
    // MAX over an empty table is NULL, which COALESCE turns into 0, so the first dot gets id 1.
    // With 40 as the highest id, a path of three points gets 41, 42 and 43 with order 0, 1 and 2.
    int id = db.execAndGet("SELECT COALESCE(MAX(" + RecordMapper::Quote("id") + "), 0) FROM " +
                           RecordMapper::Quote(DrawDotData::TABLE))
                 .getInt();
    for (std::size_t k = 0; k < path->size(); ++k) {
        DrawDotData dot;
        dot.id = ++id;
        dot.stage_id = stage;
        dot.order = static_cast<int>(k);
        dot.x = static_cast<float>((*path)[k][0]);
        dot.y = static_cast<float>((*path)[k][1]);
        RecordMapper::Insert(db, dot);
    }
}

// Writes the pictures' authored data into the assets: their rows (and the older dot table of
// their stages) in one transaction, then their solution files.
void ApplyToAssets(const Authored& pictures, const fs::path& assets) {
    const fs::path file = assets / "simpledata.bytes";
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        const std::vector<StageData> stages = RecordMapper::All<StageData>(db);
        // Rolled back by its destructor unless commit is reached, so a picture missing from the
        // table undoes the rows changed before it.
        SQLite::Transaction transaction(db);
        for (const auto& [name, picture] : pictures) {
            auto row = RecordMapper::FindFirst(db, &PictureData::name, name);
            if (!row) throw Failure{file.string() + " has no picture " + name};
            // Columns come before the test of use_v4 below, because use_v4 may itself be among the
            // recorded values.
            for (const auto& [column, value] : picture.columns) SetColumn(*row, column, value);
            RecordMapper::Update(db, *row);
            // A v4 picture without a recorded dot path keeps the dots its stages have.
            if (!picture.dotPaths && row->use_v4) continue;
            // Several stages may show the same picture, and each gets its own rows. The dot table
            // takes the first path; the rest go into the solution file alone. Without v4, or with
            // an empty list, the stage's dots are cleared.
            for (const StageData& stage : stages)
                if (stage.picture_name == name)
                    ReplaceDots(db, stage.id,
                                row->use_v4 && !picture.dotPaths->empty()
                                    ? &picture.dotPaths->front()
                                    : nullptr);
        }
        transaction.commit();
        // SQLite refuses VACUUM inside a transaction, so it has to follow the commit.
        db.exec("VACUUM");
    } catch (const SQLite::Exception& e) {
        throw Failure{file.string() + ": " + e.what()};
    }
    // Files come after the database, so an error there leaves the solution files as they were.
    for (const auto& [name, picture] : pictures) {
        const fs::path resources = assets / "Resources";
        if (picture.dotPaths) {
            std::vector<Template> paths;
            for (const Path& p : *picture.dotPaths) paths.push_back({"", p});
            WriteLibrary(resources / Const::GESTURES_V4_FOLDER / (name + ".xml"), paths);
        }
        if (picture.templates)
            WriteLibrary(resources / Const::GESTURES_V3_FOLDER / (name + ".xml"),
                         *picture.templates);
    }
}

// For the closing message, in a fixed order: dot path, 3 templates, bound_width 120.0. Columns
// follow in the order of their names.
std::string Describe(const AuthoredPicture& picture) {
    std::string text;
    const auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (picture.dotPaths) add("dot path");
    if (picture.templates) add(std::to_string(picture.templates->size()) + " templates");
    for (const auto& [column, value] : picture.columns) add(column + " " + value.dump());
    return text;
}

}  // namespace

int RunImport(const ImportOptions& options) {
    try {
        std::error_code ec;
        if (!fs::is_directory(options.dataDir, ec))
            throw Failure{options.dataDir.string() + " is no data folder"};
        Authored recorded;
        ReadRecordedSolutions(options.dataDir, recorded);
        ReadRecordedColumns(options.dataDir, recorded);
        // Nothing recorded is a success, and neither the authored file nor the assets are opened.
        if (recorded.empty()) {
            std::cout << "import: nothing recorded in " << options.dataDir.string() << "\n";
            return 0;
        }
        const fs::path sourcesFile = options.sources / AUTHORED_FILE;
        Authored authored = ReadAuthored(sourcesFile);
        // Columns merge one by one, while a recorded kind of solution replaces the kept one whole.
        // With a 1 and b 2 kept, recording a 3 leaves a 3 and b 2; kept templates stay if just a
        // dot path was recorded.
        for (const auto& [name, picture] : recorded) {
            AuthoredPicture& kept = authored[name];
            for (const auto& [column, value] : picture.columns) kept.columns[column] = value;
            if (picture.dotPaths) kept.dotPaths = picture.dotPaths;
            if (picture.templates) kept.templates = picture.templates;
        }
        // Holds the merged entries of the recorded pictures, so their earlier values are written
        // as well. Pictures kept from before but not recorded now are left alone in the assets.
        Authored applied;
        for (const auto& [name, picture] : recorded) applied[name] = authored[name];
        // Comes before the authored file is saved: if the assets cannot take the data, the
        // authored file stays as it was.
        ApplyToAssets(applied, options.assets);
        if (std::string error = engine::WriteFileAtomically(sourcesFile, AuthoredText(authored));
            !error.empty())
            throw Failure{"cannot write " + sourcesFile.string() + ": " + error};
        for (const auto& [name, picture] : recorded)
            std::cout << "import: " << name << ": " << Describe(picture) << "\n";
        std::cout << "import: " << recorded.size() << " pictures into " << options.assets.string()
                  << ", kept in " << sourcesFile.string() << "\n";
        return 0;
    } catch (const Failure& f) {
        std::cerr << "import: " << f.what << "; nothing imported\n";
        return 1;
    }
}

// Applies the whole authored file, not just the latest recording. It has to run once the database
// holds the pictures, because a kept picture without a row is an error.
int ApplyAuthored(const fs::path& sources, const fs::path& assets) {
    try {
        const Authored authored = ReadAuthored(sources / AUTHORED_FILE);
        // A missing file and one without pictures both end here with success, before the assets
        // are opened.
        if (authored.empty()) return 0;
        ApplyToAssets(authored, assets);
        std::cout << "authored: " << authored.size() << " pictures from "
                  << (sources / AUTHORED_FILE).string() << "\n";
        return 0;
    } catch (const Failure& f) {
        std::cerr << "authored: " << f.what << "\n";
        return 1;
    }
}

}  // namespace content
