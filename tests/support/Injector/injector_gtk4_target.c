/* A GTK 4 text view for the injection end-to-end tests, speaking the line protocol of the
 * GTK 3 target (injector_gtk_target.c): "text <base64>" on every change of its text,
 * "key <name>" for Return, Tab and BackSpace, "shortcut" for a key typed with Super held;
 * commands "clear", "selectall" and "select <start> <end>" (answered with "selected
 * <base64>") and "set <base64>" (caret at the end, answered with "set") on stdin. Run with
 * GSK_RENDERER=cairo on a server without GL.
 */
#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>

/* The text view's buffer, set in main before the loop runs; every handler reads and writes this
   one buffer. */
static GtkTextBuffer* buffer;
static GMainLoop* loop;
/* Id of the queued idle report, or 0 when none is queued. */
static guint report_pending;

static void say(const char* line) {
    /* Each message is one line, flushed at once so the reader of the pipe sees it without waiting
       for a buffer to fill. */
    fputs(line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

static void say_encoded(const char* prefix, const char* text) {
    /* Base64 keeps spaces and newlines in the text from breaking the one-line protocol, e.g.
       "a\nb" goes out as "text YQpi". */
    gchar* encoded = g_base64_encode((const guchar*)text, strlen(text));
    gchar* line = g_strconcat(prefix, encoded, NULL);
    say(line);
    g_free(line);
    g_free(encoded);
}

/* One report per pass of the main loop: a burst of keys is one change, not hundreds. */
static gboolean report_text(gpointer unused) {
    (void)unused;
    /* Cleared first so the next change queues a fresh report; returning G_SOURCE_REMOVE below ends
       this idle source. */
    report_pending = 0;
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    /* Empty text is reported as the bare word "text", with no encoded part. */
    if (text[0] == '\0') {
        say("text");
    } else {
        say_encoded("text ", text);
    }
    g_free(text);
    return G_SOURCE_REMOVE;
}

static void on_changed(GtkTextBuffer* changed, gpointer unused) {
    (void)changed;
    (void)unused;
    /* While a report is queued, further changes add nothing; the queued report reads the buffer as
       it is when it runs. */
    if (!report_pending) {
        report_pending = g_idle_add(report_text, NULL);
    }
}

static gboolean on_key(GtkEventControllerKey* controller, guint keyval, guint keycode,
                       GdkModifierType state, gpointer unused) {
    (void)controller;
    (void)keycode;
    (void)unused;
    /* With Super held the key is reported as a shortcut and returning TRUE keeps it from the view,
       so nothing is inserted. */
    if (state & GDK_SUPER_MASK) {
        say("shortcut");
        return TRUE;
    }
    switch (keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_BackSpace: {
            /* Names come from GDK, e.g. "key Return", "key KP_Enter", "key ISO_Left_Tab" or "key
               BackSpace". */
            gchar* line = g_strconcat("key ", gdk_keyval_name(keyval), NULL);
            say(line);
            g_free(line);
            break;
        }
        default:
            break;
    }
    /* FALSE passes the key on, so Return still breaks the line and BackSpace still deletes. */
    return FALSE;
}

static gboolean on_input(GIOChannel* channel, GIOCondition condition, gpointer unused) {
    (void)unused;
    gchar* line = NULL;
    /* A hang-up, an error, or a read that ends short of a full line (end of input included) quits
       the loop, so the target exits when its stdin closes. */
    if ((condition & (G_IO_HUP | G_IO_ERR)) ||
        g_io_channel_read_line(channel, &line, NULL, NULL, NULL) != G_IO_STATUS_NORMAL) {
        g_free(line);
        g_main_loop_quit(loop);
        return FALSE;
    }
    /* Strips the newline read_line leaves on the line. */
    g_strstrip(line);
    if (strcmp(line, "clear") == 0) {
        gtk_text_buffer_set_text(buffer, "", 0);
    } else if (strncmp(line, "set ", 4) == 0) {
        gsize length = 0;
        guchar* text = g_base64_decode(line + 4, &length);
        /* The decoded length is passed because the decoded bytes carry no terminating nul. */
        gtk_text_buffer_set_text(buffer, (const gchar*)text, (gint)length);
        g_free(text);
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buffer, &end);
        /* Caret at the end, so later typed text appends. */
        gtk_text_buffer_place_cursor(buffer, &end);
        say("set");
    } else if (strncmp(line, "select ", 7) == 0) {
        gchar* rest = NULL;
        /* rest points just after the first number and the second parse skips the space, e.g.
           "select 2 5" gives from 2 and to 5, counted in characters, not bytes. */
        const gint from = (gint)g_ascii_strtoll(line + 7, &rest, 10);
        const gint to = (gint)g_ascii_strtoll(rest, NULL, 10);
        GtkTextIter start, end;
        gtk_text_buffer_get_iter_at_offset(buffer, &start, from);
        gtk_text_buffer_get_iter_at_offset(buffer, &end, to);
        /* The insert mark goes to end and the selection bound to start, so the caret sits at the
           selection's end; with "hello", "select 1 4" answers with "ell" encoded. */
        gtk_text_buffer_select_range(buffer, &end, &start);
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        say_encoded("selected ", text);
        g_free(text);
    } else if (strcmp(line, "selectall") == 0) {
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gtk_text_buffer_select_range(buffer, &start, &end);
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        say_encoded("selected ", text);
        g_free(text);
    }
    g_free(line);
    return TRUE;
}

static void on_mapped(GtkWidget* window, gpointer unused) {
    (void)unused;
    char ready[64];
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    /* Sent on map, once the window has its X window id. */
    snprintf(ready, sizeof ready, "ready %lu", (unsigned long)gdk_x11_surface_get_xid(surface));
    say(ready);
}

static gboolean on_close(GtkWindow* window, gpointer unused) {
    (void)window;
    (void)unused;
    /* Returning FALSE lets the window close as usual after the loop is told to stop. */
    g_main_loop_quit(loop);
    return FALSE;
}

int main(void) {
    gtk_init();
    /* GTK 4 has no gtk_main, so this loop is what on_input and on_close stop. */
    loop = g_main_loop_new(NULL, FALSE);
    GtkWidget* window = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(window), "GTK 4 target");
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 200);
    /* Laid out as editors lay out their text: a view that scrolls, inside a box. */
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* scrolled = gtk_scrolled_window_new();
    gtk_widget_set_vexpand(scrolled, TRUE);
    GtkWidget* view = gtk_text_view_new();
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), view);
    gtk_box_append(GTK_BOX(box), scrolled);
    gtk_window_set_child(GTK_WINDOW(window), box);
    buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    g_signal_connect(buffer, "changed", G_CALLBACK(on_changed), NULL);
    GtkEventController* keys = gtk_event_controller_key_new();
    /* The capture phase runs this controller before the text view handles the key, so a Super key
       can be stopped before it types anything. */
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(on_key), NULL);
    gtk_widget_add_controller(view, keys);
    g_signal_connect(window, "map", G_CALLBACK(on_mapped), NULL);
    g_signal_connect(window, "close-request", G_CALLBACK(on_close), NULL);
    /* File descriptor 0 is stdin; watching HUP and ERR as well lets on_input end the program when
       the test closes the pipe. */
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, G_IO_IN | G_IO_HUP | G_IO_ERR, on_input, NULL);
    gtk_window_present(GTK_WINDOW(window));
    /* Focus goes to the view so injected keys reach it. */
    gtk_widget_grab_focus(view);
    g_main_loop_run(loop);
    return 0;
}
