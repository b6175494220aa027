#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;

namespace vevuvi {

class AppText;
class AppIconView;

// The untyped part of AppDropdown: caption, the outlined list and its entries by index.
class AppDropdownBase : public QWidget {
    Q_OBJECT

public:
    explicit AppDropdownBase(QWidget *parent = nullptr);

    QComboBox *comboBox() const noexcept { return _combo; }
    void setLabel(const QString &label);
    void setHint(const QString &hint);
    void setPrefixIcon(const QString &iconName);

protected:
    void setEntries(const QStringList &texts, int selected);
    virtual void onChosen(int index) = 0;

private:
    AppText *_label;
    AppIconView *_icon;
    QComboBox *_combo;
    bool _filling = false;
};

// A dropdown over values of T: fills its width, lists `items` in order as `itemBuilder` writes
// them and shows `value` as the selection. It runs no validation.
template <typename T>
class AppDropdown : public AppDropdownBase {
public:
    AppDropdown(std::vector<T> items, std::function<QString(const T &)> itemBuilder, std::optional<T> value,
                std::function<void(const T &)> onChanged, QWidget *parent = nullptr)
        : AppDropdownBase(parent),
          _items(std::move(items)),
          _builder(std::move(itemBuilder)),
          _onChanged(std::move(onChanged))
    {
        setValue(std::move(value));
    }

    void setValue(std::optional<T> value)
    {
        _value = std::move(value);
        QStringList texts;
        int selected = -1;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            texts << _builder(_items[i]);
            if (_value && _items[i] == *_value)
                selected = int(i);
        }
        setEntries(texts, selected);
    }
    const std::optional<T> &value() const noexcept { return _value; }

protected:
    void onChosen(int index) override
    {
        if (index < 0 || std::size_t(index) >= _items.size())
            return;
        if (_onChanged)
            _onChanged(_items[std::size_t(index)]);
    }

private:
    std::vector<T> _items;
    std::function<QString(const T &)> _builder;
    std::function<void(const T &)> _onChanged;
    std::optional<T> _value;
};

} // namespace vevuvi
