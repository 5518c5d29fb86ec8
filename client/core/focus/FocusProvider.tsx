import type { ReactNode } from 'react';
import { DialogView } from '../dialogs/DialogView';
import { useDialog } from '../dialogs/useDialog';
import { FocusContext } from './focusController';
import { useFocusController } from './useFocusController';

interface FocusProviderProps {
  /** The signed-in account's id, or null while nobody is signed in. */
  account: string | null;
  children: ReactNode;
}

/** Holds the focus controller for every view inside it, with the dialog its questions appear in. */
export function FocusProvider({ account, children }: FocusProviderProps) {
  const dialog = useDialog();
  const controller = useFocusController({ showAlert: dialog.showAlert, showConfirm: dialog.showConfirm, account });
  return (
    <FocusContext.Provider value={controller}>
      {children}
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </FocusContext.Provider>
  );
}
