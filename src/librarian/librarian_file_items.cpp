/*
 * Both File handlers pass the window's kind to the collection file code: one opens a file, the
 * other shows that kind's saver.
 */
#include "librarian/librarian_file_items.h"

namespace vx::LibrarianFileItems {

bool _File_LoadSysexFile_Action(CollectionKind kind) {
    openCollectionFile(kind);
    return true;
}

bool _File_SaveAllBanksasSysexFile_Action(CollectionKind kind) {
    saverInstance(kind)->ShowMe();
    return true;
}

}  // namespace vx::LibrarianFileItems
