/* A GTK 3 text view for the injection end-to-end tests, speaking the same line protocol as
 * the Qt target: it reports every change of its text ("text <base64>"), every Return, Tab
 * or BackSpace key that reaches it ("key <name>") and every key typed with Super held
 * ("shortcut") on stdout, and takes commands on stdin:
 *   clear - empties the text
 *   selectall - selects the whole text, answers "selected <base64>"
 *   fill <n> - replaces the text with n characters, lines of 79 letters, caret at the end;
 *              answers "filled <n>"
 *   set <base64> - replaces the text, caret at the end; answers "set"
 *   select <start> <end> - selects characters start to end; answers "selected <base64>"
 *   newwindow - opens a second window with an empty text view and gives it the focus;
 *               answers "opened" once it has it. While it is open the reported text is the
 *               first view's, "|", and the second's. "clear" closes it.
 */
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>

static GtkTextBuffer* buffer;
static GtkWidget* second_window;
static GtkTextBuffer* second_buffer;

static void say(const char* line) {
    fputs(line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

static guint report_pending;

/* One report per pass of the main loop: a burst of keys is one change, not hundreds. */
static gboolean report_text(gpointer unused) {
    (void)unused;
    report_pending = 0;
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    if (second_buffer) {
        gtk_text_buffer_get_bounds(second_buffer, &start, &end);
        gchar* second = gtk_text_buffer_get_text(second_buffer, &start, &end, FALSE);
        gchar* both = g_strconcat(text, "|", second, NULL);
        g_free(second);
        g_free(text);
        text = both;
    }
    if (text[0] == '\0') {
        say("text");
    } else {
        gchar* encoded = g_base64_encode((const guchar*)text, strlen(text));
        gchar* line = g_strconcat("text ", encoded, NULL);
        say(line);
        g_free(line);
        g_free(encoded);
    }
    g_free(text);
    return G_SOURCE_REMOVE;
}

static void on_changed(GtkTextBuffer* changed, gpointer unused) {
    (void)changed;
    (void)unused;
    if (!report_pending) {
        report_pending = g_idle_add(report_text, NULL);
    }
}

static gboolean on_key(GtkWidget* widget, GdkEventKey* event, gpointer unused) {
    (void)widget;
    (void)unused;
    if (event->state & (GDK_SUPER_MASK | GDK_MOD4_MASK)) {
        say("shortcut");
        return TRUE;
    }
    switch (event->keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_BackSpace: {
            gchar* line = g_strconcat("key ", gdk_keyval_name(event->keyval), NULL);
            say(line);
            g_free(line);
            break;
        }
        default:
            break;
    }
    return FALSE;
}

static void say_selected(void) {
    GtkTextIter start, end;
    gtk_text_buffer_get_selection_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    gchar* encoded = g_base64_encode((const guchar*)text, strlen(text));
    gchar* answer = g_strconcat("selected ", encoded, NULL);
    say(answer);
    g_free(answer);
    g_free(encoded);
    g_free(text);
}

static gboolean on_second_mapped(GtkWidget* window, GdkEvent* event, gpointer unused) {
    (void)event;
    (void)unused;
    /* No window manager on the test's display: GDK gives the focus itself. */
    gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
    say("opened");
    return FALSE;
}

static void open_second_window(void) {
    second_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(second_window), 400, 200);
    gtk_window_move(GTK_WINDOW(second_window), 450, 250);
    GtkWidget* view = gtk_text_view_new();
    gtk_container_add(GTK_CONTAINER(second_window), view);
    second_buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    g_signal_connect(second_buffer, "changed", G_CALLBACK(on_changed), NULL);
    g_signal_connect(second_window, "map-event", G_CALLBACK(on_second_mapped), NULL);
    gtk_widget_show_all(second_window);
    gtk_widget_grab_focus(view);
}

static gboolean on_input(GIOChannel* channel, GIOCondition condition, gpointer unused) {
    (void)unused;
    if (condition & (G_IO_HUP | G_IO_ERR)) {
        gtk_main_quit();
        return FALSE;
    }
    gchar* line = NULL;
    if (g_io_channel_read_line(channel, &line, NULL, NULL, NULL) != G_IO_STATUS_NORMAL) {
        gtk_main_quit();
        return FALSE;
    }
    g_strstrip(line);
    if (strcmp(line, "clear") == 0) {
        if (second_window) {
            gtk_widget_destroy(second_window);
            second_window = NULL;
            second_buffer = NULL;
        }
        gtk_text_buffer_set_text(buffer, "", 0);
        on_changed(buffer, NULL);
    } else if (strcmp(line, "newwindow") == 0) {
        open_second_window();
    } else if (strncmp(line, "set ", 4) == 0) {
        gsize length = 0;
        guchar* text = g_base64_decode(line + 4, &length);
        gtk_text_buffer_set_text(buffer, (const gchar*)text, (gint)length);
        g_free(text);
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buffer, &end);
        gtk_text_buffer_place_cursor(buffer, &end);
        say("set");
    } else if (strncmp(line, "select ", 7) == 0) {
        gchar* rest = NULL;
        const gint from = (gint)g_ascii_strtoll(line + 7, &rest, 10);
        const gint to = (gint)g_ascii_strtoll(rest, NULL, 10);
        GtkTextIter start, end;
        gtk_text_buffer_get_iter_at_offset(buffer, &start, from);
        gtk_text_buffer_get_iter_at_offset(buffer, &end, to);
        gtk_text_buffer_select_range(buffer, &end, &start);
        say_selected();
    } else if (strncmp(line, "fill ", 5) == 0) {
        const gsize count = (gsize)g_ascii_strtoull(line + 5, NULL, 10);
        gchar* text = g_malloc(count + 1);
        for (gsize i = 0; i < count; ++i) {
            text[i] = i % 80 == 79 ? '\n' : 'w';
        }
        text[count] = '\0';
        gtk_text_buffer_set_text(buffer, text, (gint)count);
        g_free(text);
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buffer, &end);
        gtk_text_buffer_place_cursor(buffer, &end);
        gchar* answer = g_strdup_printf("filled %" G_GSIZE_FORMAT, count);
        say(answer);
        g_free(answer);
    } else if (strcmp(line, "selectall") == 0) {
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gtk_text_buffer_select_range(buffer, &start, &end);
        say_selected();
    }
    g_free(line);
    return TRUE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 200);
    gtk_window_move(GTK_WINDOW(window), 450, 0);
    GtkWidget* view = gtk_text_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    g_signal_connect(buffer, "changed", G_CALLBACK(on_changed), NULL);
    g_signal_connect(view, "key-press-event", G_CALLBACK(on_key), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, G_IO_IN | G_IO_HUP | G_IO_ERR, on_input, NULL);
    gtk_widget_show_all(window);
    gtk_widget_grab_focus(view);
    char ready[64];
    snprintf(ready, sizeof ready, "ready %lu",
             (unsigned long)gdk_x11_window_get_xid(gtk_widget_get_window(window)));
    say(ready);
    gtk_main();
    return 0;
}
