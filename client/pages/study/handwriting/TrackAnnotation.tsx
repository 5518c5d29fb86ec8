import { createPortal } from 'react-dom';
import { api } from '../../../core/api/api';
import type { StudyTrackRecord } from '../../../core/api/areas/study';
import { errorText } from '../../../core/api/apiError';
import { DialogView } from '../../../core/dialogs/DialogView';
import { useDialog } from '../../../core/dialogs/useDialog';
import { HandwritingCanvas } from './HandwritingCanvas';
import { HandwritingTexts } from './handwritingTexts';

interface TrackAnnotationProps {
  track: StudyTrackRecord;
  /** The page became a source of the track. */
  onSaved(): void;
  onClose(): void;
}

/** The handwriting canvas over a track: its page is sent as one of the track's sources. */
export function TrackAnnotation({ track, onSaved, onClose }: TrackAnnotationProps) {
  const dialog = useDialog();
  const save = async (file: File) => {
    try {
      await api.addTrackSourceFile(track.id, file, file.name);
    } catch (error) {
      void dialog.showAlert(HandwritingTexts.saveFailed(errorText(error)));
      throw error;
    }
    onClose();
    onSaved();
  };
  return (
    <>
      <HandwritingCanvas title={HandwritingTexts.trackTitle(track.title ?? '')} onSave={save} onClose={onClose} />
      {/* Beside the canvas on the body, so that the alert stands above the sheet. */}
      {createPortal(
        <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />,
        document.body,
      )}
    </>
  );
}
