#pragma once

#include <webkit2/webkit2.h>

namespace engine::services_detail {

// The entry points the embedded browser uses, by library: each X(library, name) is the function `name`.
// clang-format off
#define TAPLINE_WEBKIT_ENTRIES(X)                                                                         \
  X(glib, g_main_context_iteration) X(glib, g_error_new_literal) X(glib, g_quark_from_static_string)       \
  X(glib, g_error_free) X(glib, g_free)                                                                    \
  X(gobject, g_signal_connect_data) X(gobject, g_object_unref)                                             \
  X(gtk, gtk_init_check) X(gtk, gtk_window_new) X(gtk, gtk_container_add) X(gtk, gtk_widget_destroy)       \
  X(gtk, gtk_window_resize) X(gtk, gtk_window_move) X(gtk, gtk_widget_show_all) X(gtk, gtk_widget_hide)    \
  X(jsc, jsc_value_to_string)                                                                              \
  X(webkit, webkit_web_context_new_ephemeral) X(webkit, webkit_web_context_register_uri_scheme)            \
  X(webkit, webkit_web_view_new_with_context) X(webkit, webkit_web_view_get_settings)                      \
  X(webkit, webkit_settings_set_enable_javascript) X(webkit, webkit_web_view_load_html)                    \
  X(webkit, webkit_web_view_load_uri) X(webkit, webkit_web_view_get_estimated_load_progress)               \
  X(webkit, webkit_web_view_evaluate_javascript) X(webkit, webkit_web_view_evaluate_javascript_finish)     \
  X(webkit, webkit_uri_scheme_request_get_uri) X(webkit, webkit_uri_scheme_request_finish_error)           \
  X(webkit, webkit_navigation_policy_decision_get_navigation_action)                                       \
  X(webkit, webkit_navigation_action_get_request) X(webkit, webkit_uri_request_get_uri)                     \
  X(webkit, webkit_policy_decision_ignore)
// clang-format on

// The functions, under their own names.
struct WebKitApi {
#define TAPLINE_WEBKIT_FIELD(library, name) decltype(&::name) name = nullptr;
  TAPLINE_WEBKIT_ENTRIES(TAPLINE_WEBKIT_FIELD)
#undef TAPLINE_WEBKIT_FIELD
};

// WebKitGTK and the GTK, GLib and JavaScriptCore libraries under it are opened on the first call, not at
// start: together they bring about 120 libraries (picture decoders among them) that only a web game needs.
// Null, with the reason logged once, when a library cannot be opened or lacks an entry point.
const WebKitApi* WebKit();

}  // namespace engine::services_detail
