#pragma once
// Whether a file is a stage database the game can play from: SQLite that passes its quick
// check, holds the game's tables with their columns, and has every stage from 1 to MAX_STAGE
// with the record of the picture it shows. The start-up check of the working copy and the
// content update's check of a downloaded file both ask this, so a file one accepts is a file
// the other accepts.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>

// Empty when the database is usable, else what is wrong with it (the first problem found).
std::string StageDatabaseProblem(SQLite::Database& db);
// The same for a file, opened read-only (a missing file is not created).
std::string StageDatabaseFileProblem(const std::filesystem::path& file);
