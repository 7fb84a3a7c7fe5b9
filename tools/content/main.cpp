// quillora_content: builds, checks and shows the game's content.
//   build               regenerate everything under assets/ from the icon package
//   check               validate the shipped content; non-zero exit on problems
//   sheet GROUP OUT.png contact sheet of one group's (or stages 1-20's) puzzle and solution images
//   puzzle ICON...      what each stroke of an icon would make as a missing part
//   strokes OUT.png ICON...  icons with their strokes numbered
#include <CLI/CLI.hpp>

#include "ContactSheet.h"
#include "ContentBuild.h"
#include "ContentCheck.h"
#include "IconPackage.h"
#include "PuzzleReport.h"
#include "StrokeSheet.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds, checks and shows the Quillora content"};
    app.require_subcommand(1);
    std::string assets = QUILLORA_SOURCE_ASSETS_DIR;
    app.add_option("--assets", assets, "the assets folder")->capture_default_str();

    content::BuildOptions build;
    build.sources = QUILLORA_CONTENT_SOURCE_DIR;
    build.iconCache = content::DefaultIconCache();
    CLI::App* buildCommand = app.add_subcommand("build", "regenerate the content");
    buildCommand->add_option("--icon-cache", build.iconCache, "where the icon packages are kept")
        ->capture_default_str();

    app.add_subcommand("check", "validate the shipped content");

    std::string group, out;
    CLI::App* sheet = app.add_subcommand("sheet", "contact sheet of one group");
    sheet->add_option("group", group, "a group (e.g. PET) or stages (e.g. 1-20)")->required();
    sheet->add_option("out", out, "the PNG to write")->required();

    std::vector<std::string> puzzleIcons;
    CLI::App* puzzle =
        app.add_subcommand("puzzle", "what each stroke of an icon makes as a puzzle");
    puzzle->add_option("icons", puzzleIcons, "icons, e.g. cat")->required();

    std::string strokesOut;
    std::vector<std::string> strokeIcons;
    CLI::App* strokes = app.add_subcommand("strokes", "icons with their strokes numbered");
    strokes->add_option("out", strokesOut, "the PNG to write")->required();
    strokes->add_option("icons", strokeIcons, "icons, e.g. cat")->required();

    CLI11_PARSE(app, argc, argv);
    if (strokes->parsed()) return content::WriteStrokeSheet(strokesOut, strokeIcons);
    if (puzzle->parsed()) return content::PrintPuzzleReport(puzzleIcons);
    if (buildCommand->parsed()) {
        build.assets = assets;
        return content::RunBuild(build);
    }
    if (sheet->parsed()) return content::WriteContactSheet(assets, group, out);
    return content::RunCheck(assets, QUILLORA_CONTENT_SOURCE_DIR);
}
