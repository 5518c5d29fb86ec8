/** Stands in the focus widget window until the widget's own view exists. */
export function FocusWidgetPlaceholder() {
  return (
    <main className="focus-widget-placeholder">
      <span>Sessão de foco</span>
    </main>
  );
}
