#pragma once

#include <QString>
#include <QStringList>

// The benchmarks' catalogue: 200,000 entries (with the break) in 50 catalogue
// directories, written as the Cataloguer writes them.
namespace catalogue_bench {

constexpr int kDirectories = 50;
constexpr int kEntriesPerDirectory = 4000;

QString fileNameOf(int directory, int file);

// Writes a "catalog.zarvo" into `root`/music0/ ... music49/; `directories` gets the
// catalogue directories, `relativePaths` every entry's relative path.
void generate(const QString& root, QStringList& directories, QStringList& relativePaths);

} // namespace catalogue_bench
