#pragma once

#include <QString>

#include <functional>

namespace jux {

// A notice shown while the person waits for something slow that cannot be
// hurried (the fiscal register's answer, a backup), so that a still screen
// does not pass for a frozen one. Shown from construction to destruction;
// notices nest, the innermost showing.
//
// The windowed program installs how a notice is shown (setShower); tests
// install one that records; without one (tools) nothing is shown.
class WaitNotice
{
public:
    explicit WaitNotice(const QString &text);
    ~WaitNotice();
    WaitNotice(const WaitNotice &) = delete;
    WaitNotice &operator=(const WaitNotice &) = delete;

    // Receives the text to show, or an empty text when no notice is left.
    using Shower = std::function<void(const QString &text)>;
    static void setShower(Shower shower);

private:
    QString m_outer; // the notice this one covers, shown again at its end
};

} // namespace jux
