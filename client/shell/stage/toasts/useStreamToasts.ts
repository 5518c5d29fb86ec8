import { notifyInBackground } from '../../../core/bridge/notifications';
import { useStreamEvents } from '../../../core/stream/useStream';
import type { StudyTrack } from '../../hub/studySummary';
import { streamToast } from './streamToast';

const NOTIFICATION_TITLE = 'tevra';

/** Toasts every live event that has something to say; while the window is hidden, the desktop says it too. */
export function useStreamToasts(say: (text: string) => void, tracks: readonly StudyTrack[], active: boolean): void {
  useStreamEvents((event) => {
    if (!active) return;
    const text = streamToast(event, tracks);
    if (text === null) return;
    say(text);
    if (document.visibilityState === 'hidden') notifyInBackground(NOTIFICATION_TITLE, text);
  });
}
