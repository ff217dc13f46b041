#pragma once
// What the editors of one process share about hot keys: which combination belongs to which owner,
// and the request that the others release theirs. It lives as a child of the application, so
// that it needs no global of its own.

#include <QKeySequence>
#include <QObject>
#include <vector>

namespace vantix::app {

class HotKeyRelay : public QObject {
    Q_OBJECT

public:
    // The application's relay, made on first use.
    static HotKeyRelay& Instance();

    // False when another owner, or another identifier of the same owner, holds the combination.
    bool Claim(const void* owner, int id, const QKeySequence& keys);
    void Release(const void* owner, int id);
    void ReleaseAll(const void* owner);

signals:
    void releaseRequested(const void* from);

private:
    explicit HotKeyRelay(QObject* parent) : QObject(parent) {}

    struct Claimed {
        const void* owner;
        int id;
        QKeySequence keys;
    };
    std::vector<Claimed> m_claimed;
};

}  // namespace vantix::app
