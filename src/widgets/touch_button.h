#pragma once

#include <QPushButton>

class QToolBox;

namespace jux {

// The page buttons of a tool box, a fingertip high; call once its pages
// are added.
void touchPageButtons(QToolBox *box);

// Tick boxes, round buttons and the ticks of list rows a fingertip high
// and wide, and the rows of drop-down lists a fingertip high, for those
// `window` holds: call once they are all made.
void touchControls(QWidget *window);

// A button for a fingertip: at least 40 pixels high, and a caption too
// long for one line breaks between its words instead of being cut. Tiles
// and command pages use it, where many buttons share a narrow screen.
class TouchButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int kMinimumHeight = 40;

    explicit TouchButton(const QString &text, QWidget *parent = nullptr);

    // The caption fits the button: each word on a line of its own at most,
    // and all its lines within the button's height.
    bool captionFits() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect captionRect() const;
};

} // namespace jux
