import { useFocus } from '../../core/focus/focusController';
import { FocusToast } from './FocusToast';
import { RunningPanel } from './RunningPanel';
import { StartDialog } from './StartDialog';
import './focus.css';

/** The focus controller's own views over the stage: the start dialog, the running panel and the notice. */
export function FocusViews() {
  const focus = useFocus();
  return (
    <>
      {focus.pickerOpen && <StartDialog focus={focus} />}
      {focus.panelOpen && <RunningPanel focus={focus} />}
      <FocusToast text={focus.toast} onClose={focus.dismissToast} />
    </>
  );
}
