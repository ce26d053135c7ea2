#pragma once

#include <QLineEdit>
#include <functional>

// A single-line edit holding a number. While it has the focus it shows the text as typed, in
// fixed notation; otherwise it paints the value with the station's separators. Typing follows the
// rules of numEditKey(); leaving it checks the range.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Left, right (the default) or centre.
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals); // 0..255

    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);

    // Both 0: no range.
    double MinValue() const { return minValue_; }
    double MaxValue() const { return maxValue_; }
    void setMinValue(double v) { minValue_ = v; }
    void setMaxValue(double v) { maxValue_ = v; }

    double Value() const;
    void setValue(double value);

    // The value left the range on exit; without a handler the edit beeps. The focus stays.
    std::function<void(TNumEdit&)> OnOutOfRange;

    // What the edit paints when it does not have the focus.
    QString displayText() const;
    bool inRange() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refuse();

    Qt::Alignment alignment_ = Qt::AlignRight;
    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool selectOnClick_ = false;
};
