// quillora_content: builds, checks and shows the game's content.
//   build               regenerate everything under assets/ from the pictures and texts
//   check               validate the shipped content; non-zero exit on problems
//   sheet GROUP OUT.png contact sheet of one group's (or stages 1-20's) puzzle and solution images
//   publish OUTDIR URL  the stage database and its description, for a content server at URL
//   import DATA_DIR     take what the level maker recorded in a data folder into the content
//   candidates OUTDIR   every emoji that makes a puzzle, on sheets for a blind review
//   shas                each stage's puzzle picture hash, for blind-review.tsv
#include <CLI/CLI.hpp>

#include "CandidateSheets.h"
#include "ContactSheet.h"
#include "ContentBuild.h"
#include "ContentCheck.h"
#include "ContentPublish.h"
#include "IconPackage.h"
#include "Import.h"
#include "PuzzleCheck.h"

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

    std::string outDir, baseUrl;
    CLI::App* publish =
        app.add_subcommand("publish", "the stage database and its description, for upload");
    publish->add_option("outdir", outDir, "the folder to write")->required();
    publish->add_option("baseurl", baseUrl, "where the folder will be served")->required();

    content::ImportOptions import;
    import.sources = QUILLORA_CONTENT_SOURCE_DIR;
    CLI::App* importCommand =
        app.add_subcommand("import", "take what the level maker recorded into the content");
    importCommand->add_option("data_dir", import.dataDir, "the game's data folder")->required();
    importCommand->add_option("--sources", import.sources, "where authored.json is kept")
        ->capture_default_str();

    std::string candidatesOut;
    CLI::App* candidates = app.add_subcommand(
        "candidates", "every emoji that makes a puzzle, on numbered sheets for a blind review");
    candidates->add_option("out", candidatesOut, "the folder to write")->required();
    std::string candidateList, candidatePrefix = "S";
    candidates->add_option("--only", candidateList, "sheets of just these (\"emoji part\" lines)");
    candidates->add_option("--prefix", candidatePrefix, "what the numbers begin with (--only)");

    app.add_subcommand("shas", "each stage's puzzle picture hash, as blind-review.tsv records it");

    CLI11_PARSE(app, argc, argv);
    if (app.got_subcommand("shas")) {
        const auto shas = content::PuzzleShas(assets);
        for (const auto& [stage, sha] : shas) std::cout << stage << "\t" << sha << "\n";
        return shas.empty() ? 1 : 0;
    }
    if (candidates->parsed())
        return candidateList.empty()
                   ? content::WriteCandidateSheets(content::DefaultIconCache(), candidatesOut)
                   : content::WriteListedSheets(content::DefaultIconCache(), candidateList,
                                                candidatePrefix, candidatesOut);
    if (buildCommand->parsed()) {
        build.assets = assets;
        // What authors recorded goes over the planned content.
        const int built = content::RunBuild(build);
        return built != 0 ? built : content::ApplyAuthored(build.sources, assets);
    }
    if (importCommand->parsed()) {
        import.assets = assets;
        return content::RunImport(import);
    }
    if (sheet->parsed()) return content::WriteContactSheet(assets, group, out);
    if (publish->parsed()) return content::RunPublish(assets, outDir, baseUrl);
    return content::RunCheck(assets, QUILLORA_CONTENT_SOURCE_DIR);
}
