import { useState } from 'react';
import { DialogView } from '../../core/dialogs/DialogView';
import { useDialog } from '../../core/dialogs/useDialog';
import { QuestRegister } from './QuestRegister';
import { RoutinesTexts } from './routinesTexts';
import { TrackSwitches } from './TrackSwitches';
import './routines.css';

export interface RoutinesPageProps {
  /** Whether the account has the study module; without it only the recurring block is shown. */
  studyOn?: boolean;
  go?: (route: string) => void;
  refreshStudy?: () => void;
}

const noRoute = () => undefined;

/** What runs without the user asking: the daily lesson of each track and the recurring quests. */
export function RoutinesPage({ studyOn = true, go = noRoute, refreshStudy }: RoutinesPageProps) {
  const dialog = useDialog();
  const [switchError, setSwitchError] = useState('');
  return (
    <section className="routines-page">
      <p className="routines-note">{RoutinesTexts.note}</p>
      {studyOn && (
        <section className="routines-block" aria-label={RoutinesTexts.lessonKicker}>
          <h2 className="routine-kicker">{RoutinesTexts.lessonKicker}</h2>
          <p>{RoutinesTexts.lessonNote}</p>
          {switchError !== '' && (
            <p className="routine-error" role="alert">
              {switchError}
            </p>
          )}
          <TrackSwitches go={go} refreshStudy={refreshStudy} onError={setSwitchError} />
        </section>
      )}
      <section className="routines-block" aria-label={RoutinesTexts.recurringKicker}>
        <h2 className="routine-kicker">{RoutinesTexts.recurringKicker}</h2>
        <p>{RoutinesTexts.recurringNote}</p>
        <QuestRegister dialog={dialog} />
      </section>
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </section>
  );
}
