// The plug-in's version (one number for the whole project, set in CMakeLists.txt) and the build it
// came from (the source revision, "-modified" when the tree had uncommitted changes). Both are
// written into a generated source file at build time.
#pragma once

namespace bm {

extern const char* const kPluginVersion;
extern const char* const kBuildId;

}  // namespace bm
