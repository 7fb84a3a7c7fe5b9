#pragma once
// `quillora_content candidates OUTDIR`: every emoji of both picture sources that makes a puzzle,
// with up to five parts the tool would leave out, best first, as numbered contact sheets for a
// blind review (rankN/sheets/, one rank a reviewer, no names on them), the same with the part's
// line drawn in for whoever checks the answers (rankN/answers/), and the key (key.tsv: number,
// emoji, part, figures).
#include <filesystem>

namespace content {

int WriteCandidateSheets(const std::filesystem::path& iconCache, const std::filesystem::path& out);

// Sheets of just the listed candidates ("emoji part" a line), in that order, numbered
// PREFIX + C0001...: for a later review round, whose reviewers must each see an emoji once.
int WriteListedSheets(const std::filesystem::path& iconCache, const std::filesystem::path& list,
                      const std::string& prefix, const std::filesystem::path& out);

}  // namespace content
