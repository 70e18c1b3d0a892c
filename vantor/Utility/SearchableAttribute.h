#pragma once

namespace Vantor::Utility {

// Marks a field for the editor as one whose choices can be searched; it carries nothing.
class SearchableAttribute {};

} // namespace Vantor::Utility
