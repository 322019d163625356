#include <ls/services/XmlDocument.h>

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ls {

namespace {
const pugi::xml_node_struct* raw(const void* p) { return static_cast<const pugi::xml_node_struct*>(p); }
pugi::xml_node node(const void* p) { return pugi::xml_node(const_cast<pugi::xml_node_struct*>(raw(p))); }

// "line L, column C" of a byte offset.
std::string place(std::string_view text, ptrdiff_t offset) {
    const size_t end = std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
    const auto before = text.substr(0, end);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lastBreak = before.rfind('\n');
    const size_t column = 1 + (lastBreak == std::string_view::npos ? end : end - lastBreak - 1);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// What a well-formed document may not hold beside its one root element; empty when fine.
std::string topLevelFault(const pugi::xml_document& doc) {
    int elements = 0;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
        switch (c.type()) {
        case pugi::node_doctype: return "it declares a document type (DTD); documents with one are not read";
        case pugi::node_element: ++elements; break;
        case pugi::node_pcdata:
        case pugi::node_cdata: return "there is text outside the root element";
        default: break;
        }
    }
    if (elements == 0) return "there is no root element";
    if (elements > 1) return "there is more than one root element";
    return {};
}
} // namespace

const char* XmlElement::name() const { return node_ ? node(node_).name() : ""; }

std::optional<std::string> XmlElement::attribute(const char* name) const {
    if (!node_) return std::nullopt;
    const pugi::xml_attribute a = node(node_).attribute(name);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::unique_ptr<XmlDocument> XmlDocument::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return loadText(text.str(), path, error);
}

std::unique_ptr<XmlDocument> XmlDocument::loadText(std::string_view text, const std::string& name, std::string& error) {
    std::unique_ptr<XmlDocument> d(new XmlDocument());
    // The doctype and top-level text are kept as nodes (parse_fragment) only so that they can be
    // refused below, with more than one root; pugixml itself never reads a DTD, and
    // parse_escapes expands only the predefined entities and character references.
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_fragment;
    const pugi::xml_parse_result r = d->impl_->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!r) {
        error = name + ": " + place(text, r.offset) + ": " + r.description();
        return nullptr;
    }
    if (const std::string fault = topLevelFault(d->impl_->doc); !fault.empty()) {
        error = name + ": " + fault;
        return nullptr;
    }
    return d;
}

XmlElement XmlDocument::root() const { return XmlElement(impl_->doc.document_element().internal_object()); }

XmlElement XmlDocument::element(const char* path) const {
    const pugi::xml_node n = impl_->doc.first_element_by_path(path);
    return n && n.type() == pugi::node_element ? XmlElement(n.internal_object()) : XmlElement();
}

} // namespace ls
