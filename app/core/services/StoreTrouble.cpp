/*
 * Turns a disk trouble of the store into a snack bar: at once when the store already knows of one,
 * otherwise through a single-shot connection that waits for its signal.
 */
#include "core/services/StoreTrouble.h"

#include "core/services/KeyValueStore.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

namespace {
void tell(KeyValueStore::Trouble trouble)
{
    switch (trouble) {
    case KeyValueStore::Trouble::ReadOnlyFolder:
        showCustomSnackBar(translate(QStringLiteral(
            "The data folder cannot be written: settings and sign-in are not kept after the program closes")));
        break;
    case KeyValueStore::Trouble::WriteFailed:
        showCustomSnackBar(translate(QStringLiteral(
            "Your data could not be saved, the disk may be full: changes are kept until the program closes")));
        break;
    // Listed without a default branch, so a compiler can warn when a new kind of trouble has no
    // message.
    case KeyValueStore::Trouble::None: break;
    }
}
}

// Call it once per store: a second call would tell the same trouble twice. The store is also the
// context of the connection, which therefore ends with it.
void tellStoreTrouble(KeyValueStore &store)
{
    // The store keeps its first trouble and signals only that one.
    if (store.trouble() != KeyValueStore::Trouble::None)
        tell(store.trouble());
    else
        QObject::connect(&store, &KeyValueStore::troubleFound, &store, &tell, Qt::SingleShotConnection);
}
