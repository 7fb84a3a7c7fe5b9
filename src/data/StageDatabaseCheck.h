#pragma once
// Whether a file is a stage database the game can play from: SQLite that passes its quick
// check, holds the game's tables with their columns, and has every stage from 1 to MAX_STAGE
// with the record of the picture it shows. A downloaded file must also hold values this
// package can play: picture names of letters, digits, "_" and "-" for which the package has a
// solution, numbers in the judging columns (finite and in range, a pass mark of at most 1,
// use_v4 0 or 1). The start-up check of the working copy and the
// content update's check of a downloaded file both ask this, so a file one accepts is a file
// the other accepts.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <string>

// Whether the package holds a solution for the picture (dot path when `useV4`, else gestures).
using PackageHasPicture = std::function<bool(const std::string& name, bool useV4)>;

// Empty when the database is usable, else what is wrong with it (the first problem found).
// With `packageHas`, the values are held against the package too (a download).
std::string StageDatabaseProblem(SQLite::Database& db);
std::string StageDatabaseProblem(SQLite::Database& db, const PackageHasPicture& packageHas);
// The same for a file, opened read-only (a missing file is not created).
std::string StageDatabaseFileProblem(const std::filesystem::path& file,
                                     const PackageHasPicture& packageHas = {});
