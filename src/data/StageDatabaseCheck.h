#pragma once
// Whether a file is a stage database the game can play from: SQLite that passes its quick
// check, holds the game's tables with their columns, and has every stage from 1 to MAX_STAGE
// with the record of the picture it shows. A downloaded file must also hold values this
// package can play: picture names of letters, digits, "_" and "-", numbers in the judging
// columns (finite and in range, a pass mark of at most 1, use_v4 0 or 1), and every stage's
// picture winnable as the caller judges it. The start-up check of the working copy and the
// content update's check of a downloaded file both ask this, so a file one accepts is a file
// the other accepts.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/PictureData.h"

// Empty when a player can win the picture with this package, else why not. The judges live
// above this folder, so whoever checks a download says how.
using PictureWinnable = std::function<std::string(const PictureData& picture)>;

// Empty when the database is usable, else what is wrong with it (the first problem found).
// With `winnable`, the values are checked and every stage's picture is held against it too
// (a download).
std::string StageDatabaseProblem(SQLite::Database& db);
std::string StageDatabaseProblem(SQLite::Database& db, const PictureWinnable& winnable);
// The same for a file, opened read-only (a missing file is not created).
std::string StageDatabaseFileProblem(const std::filesystem::path& file,
                                     const PictureWinnable& winnable = {});
