// Archive lookup: which archive, if any, stands in for a folder on an asset path.
//
// An archive named like a folder plus a dot and the archive extension ("source.zuk" for the
// folder "source") answers for everything below that folder. ResolveArchivePath probes every
// folder level of the absolute path from the outermost down; the first archive found wins and
// is remembered, so later paths below the same folder skip the probe. Open archives live in
// the ArchiveTable (512 entries) with a reference count per open member.
#pragma once

namespace assets {

void LogAssetMessage(const char* message);  // to the hook of SetAssetLog, if any

}  // namespace assets
