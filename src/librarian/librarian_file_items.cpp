#include "librarian/librarian_file_items.h"

namespace vx::LibrarianFileItems {

bool _File_LoadSysexFile_Action(CollectionKind kind) {
    openCollectionFile(kind);
    return true;
}

}  // namespace vx::LibrarianFileItems
