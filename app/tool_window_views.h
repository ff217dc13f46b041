#pragma once
// Which view draws a tool window's document: one factory per document type, found by the type of
// the document the window holds.

#include <QWidget>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "host/window.h"

namespace vantix::app {

class ToolWindowViews {
public:
    template <class Document>
    using Factory = std::function<QWidget*(const std::shared_ptr<Document>& document, QWidget* parent)>;

    // The factory draws documents of exactly this type.
    template <class Document>
    void Add(Factory<Document> make) {
        m_factories[std::type_index(typeid(Document))] =
            [make = std::move(make)](const std::shared_ptr<host::ToolWindowDocument>& document, QWidget* parent) {
                return make(std::static_pointer_cast<Document>(document), parent);
            };
    }

    // The view of the document's type; nullptr for no document or a type without a factory.
    QWidget* Make(const std::shared_ptr<host::ToolWindowDocument>& document, QWidget* parent) const {
        if (!document) return nullptr;
        const host::ToolWindowDocument& object = *document;
        const auto found = m_factories.find(std::type_index(typeid(object)));
        return found == m_factories.end() ? nullptr : found->second(document, parent);
    }

private:
    std::unordered_map<std::type_index, Factory<host::ToolWindowDocument>> m_factories;
};

}  // namespace vantix::app
