/*
 * Keeps one table of open boxes, keyed by lower-cased name, and hands the same box object to
 * whoever asks for that name. Both ways of opening meet in one private routine: it looks in the
 * table, marks the name as being opened, gets a storage backend from the manager, initialises the
 * box and enters it in the table last. A closing box leaves the table through unregisterBox. The
 * home path set by init is handed to the manager with each request.
 */
#include "boxstore/vorrel_impl.h"

#include "boxstore/backend_manager.h"
#include "boxstore/box_impl.h"
#include "boxstore/storage_backend_vm.h"
#include "boxstore/vorrel_cipher.h"
#include "boxstore/vorrel_error.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

// "Inbox" and "INBOX" both give "inbox", which serves as table key and file name. The error quotes
// the name as the caller wrote it, not the lower-cased form.
QString boxName(const QString &name)
{
    const QString lower = name.toLower();
    // A name becomes a file name in the home folder, and must stay there.
    if (lower.isEmpty() || lower == u"."_s || lower == u".."_s || lower.contains(u'/') || lower.contains(u'\\')
        || lower.contains(QChar(0)))
        throw ArgumentError(u"Invalid box name: '%1'"_s.arg(name), u"name"_s);
    return lower;
}

// Two missing ciphers match, and so do two separate objects with equal key CRCs. A cipher against
// none does not match.
bool sameCipher(const std::shared_ptr<VorrelCipher> &a, const std::shared_ptr<VorrelCipher> &b)
{
    if (a == b)
        return true;
    return a && b && a->keyCrc() == b->keyCrc();
}

} // namespace

VorrelImpl::VorrelImpl()
{
    registerBuiltInAdapters();
}

VorrelImpl::~VorrelImpl()
{
    // Works on a copy, because a closing box calls unregisterBox, which changes _boxes during the
    // loop. The copied entries also keep the boxes alive through close(). A failure is logged per
    // box, so the remaining ones still get closed.
    const QList<OpenBox> open = _boxes.values();
    for (const OpenBox &entry : open) {
        try {
            entry.box->close();
        } catch (const std::exception &error) {
            qWarning().noquote() << "Closing box" << entry.box->name() << "failed:" << error.what();
        }
    }
}

void VorrelImpl::init(const QString &path)
{
    init(path, BackendManager::select());
}

void VorrelImpl::init(const QString &path, std::shared_ptr<BackendManagerInterface> manager)
{
    _homePath = path;
    _manager = manager ? std::move(manager) : BackendManager::select();
}

void VorrelImpl::initInDocuments(const QString &subFolder)
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    init(documents + u'/' + subFolder);
}

BackendManagerInterface &VorrelImpl::manager()
{
    // Before init has supplied a manager, callers share one default, made on first need.
    if (_manager)
        return *_manager;
    if (!_defaultBackendManager)
        _defaultBackendManager = BackendManager::select();
    return *_defaultBackendManager;
}

std::shared_ptr<Box> VorrelImpl::openBox(const QString &name, std::shared_ptr<VorrelCipher> cipher)
{
    return open(name, std::move(cipher), false);
}

std::shared_ptr<Box> VorrelImpl::openBoxValuesOnFile(const QString &name, std::shared_ptr<VorrelCipher> cipher)
{
    return open(name, std::move(cipher), true);
}

std::shared_ptr<Box> VorrelImpl::open(const QString &name, std::shared_ptr<VorrelCipher> cipher, bool valuesOnFile)
{
    const QString n = boxName(name);
    if (const auto it = _boxes.constFind(n); it != _boxes.cend()) {
        if (!sameCipher(it->cipher, cipher))
            throw VorrelError(u"The box \"%1\" is already open with a different encryption cipher."_s.arg(n));
        return it->box;
    }
    // A name in _openings but not yet in _boxes means an opening is still in progress. A nested
    // request gets this error instead of a second backend for the same box.
    if (_openings.contains(n))
        throw StateError(u"The box \"%1\" is being opened."_s.arg(n));
    _openings.insert(n);
    // Takes the mark off on return and on a throw alike; a mark left behind would block the name
    // for good.
    struct ForgetOpening {
        QSet<QString> &openings;
        const QString &name;
        ~ForgetOpening() { openings.remove(name); }
    } forget{_openings, n};

    std::unique_ptr<StorageBackendVm> backend = manager().open(n, _homePath, true, cipher);
    if (valuesOnFile)
        backend->keepValuesOnFile();
    auto box = std::make_shared<BoxImpl>(n, *this, std::move(backend));
    try {
        box->initialize();
    } catch (...) {
        // A failure while closing is logged and dropped, so that the bare throw below passes on
        // the error from initialize().
        try {
            box->close();
        } catch (const std::exception &error) {
            qWarning().noquote() << "Closing box" << n << "after a failed opening failed:" << error.what();
        }
        throw;
    }
    // Reached after a successful initialize(). The cipher is stored for the comparison in later
    // openings.
    _boxes.insert(n, OpenBox{box, std::move(cipher)});
    return box;
}

std::shared_ptr<Box> VorrelImpl::box(const QString &name) const
{
    std::shared_ptr<BoxImpl> found = getBoxWithoutCheckInternal(name);
    if (!found)
        throw VorrelError(u"Box not found. Did you forget to call Vorrel.openBox()?"_s);
    return found;
}

bool VorrelImpl::isBoxOpen(const QString &name) const
{
    return getBoxWithoutCheckInternal(name) != nullptr;
}

bool VorrelImpl::boxExists(const QString &name)
{
    if (_homePath.isEmpty())
        throw ArgumentError(u"Must not be null"_s, u"path"_s);
    return manager().boxExists(boxName(name), _homePath);
}

void VorrelImpl::unregisterBox(const QString &name)
{
    const QString n = name.toLower();
    _boxes.remove(n);
    _openings.remove(n);
}

std::shared_ptr<BoxImpl> VorrelImpl::getBoxWithoutCheckInternal(const QString &name) const
{
    // The name is lower-cased but not checked: one that boxName() would refuse, such as "a/b",
    // cannot be in the table and gives null.
    const auto it = _boxes.constFind(name.toLower());
    return it == _boxes.cend() ? nullptr : it->box;
}

VorrelImpl &Vorrel()
{
    // Destroyed at normal program exit, which closes the boxes still open.
    static VorrelImpl instance;
    return instance;
}

} // namespace vevuvi::boxstore
