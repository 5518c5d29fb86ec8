import type { ReactNode } from 'react';
import { DialogView } from '../dialogs/DialogView';
import { useDialog } from '../dialogs/useDialog';
import { FocusContext } from './focusController';
import { useFocusController } from './useFocusController';

/** Holds the focus controller for every view inside it, with the dialog its questions appear in. */
export function FocusProvider({ children }: { children: ReactNode }) {
  const dialog = useDialog();
  const controller = useFocusController(dialog);
  return (
    <FocusContext.Provider value={controller}>
      {children}
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </FocusContext.Provider>
  );
}
