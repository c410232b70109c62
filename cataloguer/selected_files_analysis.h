#pragma once

#include "cataloguer_config.h"

#include "common/error_log.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zarvo::cataloguer {

class TreeAnalysis;

// The catalogue directory whose tree holds `path` (the deepest one), or the file's own
// directory when none does.
QString catalogueTreeOf(const QString& path, const CataloguerConfig& config);

// "Analyse selected Files": measures every selected file that has an information file
// (decoding only what its tree's cache does not know) and sets FADE OUT, and VOLUME
// when a loudness target is set, in that file, keeping values the operator typed.
// A file that cannot be decoded keeps its values (one error line). Returns the number
// of files measured.
int Analyse_selected_files(const QStringList& selectedFiles, const CataloguerConfig& config, TreeAnalysis& analysis,
                           const ErrorLog& errorLog, const std::function<void(const QString&)>& progress = {});

} // namespace zarvo::cataloguer
