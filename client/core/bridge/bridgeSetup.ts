import { NATIVE_RESUME_EVENT } from '../events';
import { interceptExternalLinks } from './linkInterception';

/**
 * Tells the client when the window comes back: on the window's own focus event, "native:resume"
 * goes out first, so that listeners of both see the resume before the focus. Answers the way to stop.
 */
function announceResume(win: Window): () => void {
  const onFocus = (event: FocusEvent) => {
    // Focus events of elements inside the page pass through here in the capture phase too.
    if (event.target !== event.currentTarget) return;
    win.dispatchEvent(new Event(NATIVE_RESUME_EVENT));
  };
  win.addEventListener('focus', onFocus, true);
  return () => win.removeEventListener('focus', onFocus, true);
}

/** The bridge's window listeners, installed once at boot in every window but the focus widget. */
export function setUpBridge(): () => void {
  const stops = [announceResume(window), interceptExternalLinks(document)];
  return () => stops.forEach((stop) => stop());
}
